#include "Trash.h"

#include "AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Cinvara {

namespace {

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Makes a folder and its missing parents; the trash's own folders are private to the user.
bool makeFolder(const QString& folder, bool privateFolder)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    if (privateFolder)
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    return QFileInfo(folder).isDir();
}

bool lstatPath(const QString& path, struct stat* st)
{
    return ::lstat(QFile::encodeName(path).constData(), st) == 0;
}

// The top folder of the file system that holds path: the last folder up the tree on the same device.
QString mountTop(const QString& folder)
{
    struct stat here
    {
    };
    if (!lstatPath(folder, &here))
        return QString();
    QString top = folder;
    for (;;) {
        const QString parent = QFileInfo(top).absolutePath();
        struct stat up
        {
        };
        if (parent == top || !lstatPath(parent, &up) || up.st_dev != here.st_dev)
            return top;
        top = parent;
    }
}

// The trash of the file system on which folder lies, when it is not the home trash's.
QString topTrashFor(const QString& folder, QString* pathBase)
{
    const QString top = mountTop(folder);
    if (top.isEmpty())
        return QString();
    *pathBase = top;
    const QString uid = QString::number(::getuid());
    // An administrator's shared ".Trash" counts only when it is a real, sticky folder.
    const QString shared = top + QStringLiteral("/.Trash");
    struct stat st
    {
    };
    if (lstatPath(shared, &st) && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        const QString own = shared + QLatin1Char('/') + uid;
        if (makeFolder(own, true))
            return own;
    }
    const QString own = top + QStringLiteral("/.Trash-") + uid;
    if (lstatPath(own, &st) && !S_ISDIR(st.st_mode))
        return QString();
    return makeFolder(own, true) ? own : QString();
}

// "Path=" holds the old path, percent-encoded as an address path; relative to the top folder for a
// file system's own trash.
QByteArray trashInfo(const QString& path, const QString& base)
{
    QString shown = path;
    if (!base.isEmpty())
        shown = QDir(base).relativeFilePath(path);
    return QByteArrayLiteral("[Trash Info]\nPath=") + QUrl::toPercentEncoding(shown, "/") +
        QByteArrayLiteral("\nDeletionDate=") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toUtf8() + '\n';
}

bool moveInto(const QString& trash, const QString& path, const QString& infoBase, QString* error, int* renameError)
{
    *renameError = 0;
    const QString files = trash + QStringLiteral("/files");
    const QString info = trash + QStringLiteral("/info");
    if (!makeFolder(trash, true) || !makeFolder(files, false) || !makeFolder(info, false))
        return fail(error, QStringLiteral("The trash folder \"%1\" cannot be made.").arg(trash));

    // Claim a free name by creating its info file exclusively; "Heat.txt", "Heat.2.txt", ...
    const QFileInfo old(path);
    const QString stem = old.completeBaseName();
    const QString suffix = old.suffix().isEmpty() ? QString() : QLatin1Char('.') + old.suffix();
    for (int n = 1; n < 10000; ++n) {
        const QString name = n == 1 ? old.fileName() : stem + QLatin1Char('.') + QString::number(n) + suffix;
        const QString infoPath = info + QLatin1Char('/') + name + QStringLiteral(".trashinfo");
        const QString target = files + QLatin1Char('/') + name;
        struct stat st
        {
        };
        if (lstatPath(target, &st))
            continue;
        const int fd = ::open(QFile::encodeName(infoPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return fail(error, QStringLiteral("Cannot write in the trash: %1").arg(systemReason(errno)));
        }
        ::close(fd);
        QString writeError;
        if (!writeFileAtomically(infoPath, trashInfo(old.absoluteFilePath(), infoBase), &writeError)) {
            ::unlink(QFile::encodeName(infoPath).constData());
            return fail(error, writeError);
        }
        if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0) {
            *renameError = errno;
            ::unlink(QFile::encodeName(infoPath).constData());
            return fail(error,
                        QStringLiteral("Cannot move \"%1\" to the trash: %2").arg(path, systemReason(*renameError)));
        }
        // Believe what is there, not what was said.
        struct stat gone
        {
        };
        if (lstatPath(path, &gone) || !lstatPath(target, &st))
            return fail(error, QStringLiteral("\"%1\" was not moved to the trash.").arg(path));
        return true;
    }
    return fail(error, QStringLiteral("The trash has no free name for \"%1\".").arg(path));
}

} // namespace

QString homeTrashFolder()
{
    // A relative XDG_DATA_HOME is to be ignored, as for every XDG variable.
    QString data = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(data) + QStringLiteral("/Trash");
}

bool moveFileToTrash(const QString& path, const QString& homeTrash, QString* error)
{
    struct stat st
    {
    };
    if (path.isEmpty() || !lstatPath(path, &st))
        return fail(error, QStringLiteral("\"%1\" does not exist.").arg(path));
    if (S_ISDIR(st.st_mode))
        return fail(error, QStringLiteral("\"%1\" is a folder.").arg(path));
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (homeTrash.isEmpty() || !QDir::isAbsolutePath(homeTrash))
        return fail(error, QStringLiteral("There is no trash folder."));

    int renameError = 0;
    if (moveInto(homeTrash, absolute, QString(), error, &renameError))
        return true;
    if (renameError != EXDEV)
        return false;
    // Another file system: its own trash, so that nothing is ever copied across.
    QString base;
    const QString trash = topTrashFor(QFileInfo(absolute).absolutePath(), &base);
    if (trash.isEmpty())
        return fail(error, QStringLiteral("\"%1\" is on a drive without a trash.").arg(path));
    return moveInto(trash, absolute, base, error, &renameError);
}

} // namespace Cinvara
