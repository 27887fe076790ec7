#include "AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Cinvara {

namespace {

WriteFault& currentFault()
{
    static WriteFault fault;
    return fault;
}

WriteFault::Step faultFor(const QString& path)
{
    const WriteFault& fault = currentFault();
    if (fault.step == WriteFault::None || !path.contains(fault.pathPart))
        return WriteFault::None;
    return fault.step;
}

bool fail(QString* error, const QString& path, const QString& reason)
{
    if (error)
        *error = QStringLiteral("Cannot write \"%1\": %2").arg(path, reason);
    return false;
}

bool failRead(QString* error, const QString& path, const QString& reason)
{
    if (error)
        *error = QStringLiteral("Cannot read \"%1\": %2").arg(path, reason);
    return false;
}

// The file a write really replaces: a link is followed so that it stays a link.
QString writeTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists())
        return info.canonicalFilePath();
    return path;
}

#ifdef Q_OS_UNIX

QString systemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The process's umask, read once: creating a file applies it, so a kept mode may need restoring.
mode_t currentUmask()
{
    static const mode_t mask = [] {
        const mode_t value = ::umask(0);
        ::umask(value);
        return value;
    }();
    return mask;
}

#endif

} // namespace

void setWriteFaultForTesting(const WriteFault& fault)
{
    currentFault() = fault;
}

bool isRegularFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

#ifdef Q_OS_UNIX

namespace {

// A file written aside, every byte checked, waiting to be put in place of its target.
struct Aside
{
    QByteArray aside; // the file beside the target
    QByteArray target; // what it replaces (a link's target, so that the link stays)
    QByteArray folder;
    QString path; // as the caller named it, for messages
    bool replaces = false; // a previous file stands at the target
};

// Opens a new file beside target for writing, with a name no other file has: "." + the target's name
// + "." + six random characters. The mode is given at creation, so most files need no chmod.
int createAside(const QString& folder, const QString& fileName, mode_t mode, QByteArray* aside)
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QByteArray base = QFile::encodeName(folder + QStringLiteral("/.") + fileName) + '.';
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = base;
        quint64 random = QRandomGenerator::global()->generate64();
        for (int i = 0; i < 6; ++i, random /= 62)
            name += kChars[random % 62];
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            *aside = name;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Writes data into a new file beside path's target, counting every byte, and closes it; synced at
// once when syncNow, else left for the caller to sync. False (nothing left behind) on any failure.
bool writeAside(const QString& path, const QByteArray& data, bool syncNow, Aside* out, QString* error)
{
    QString target = path;
    QByteArray targetName = QFile::encodeName(target);
    struct stat old
    {
    };
    bool exists = ::lstat(targetName.constData(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        // A link is followed so that it stays a link; a broken one is replaced by the file.
        target = writeTarget(path);
        targetName = QFile::encodeName(target);
        exists = ::stat(targetName.constData(), &old) == 0;
    }
    if (exists && !S_ISREG(old.st_mode))
        return fail(error, path, QStringLiteral("it is not a regular file"));
    const WriteFault::Step fault = faultFor(path);

    // Keep the permissions of the file we replace; a new file gets what the umask allows.
    const mode_t mode = exists ? mode_t(old.st_mode & 07777) : mode_t(0666);
    const QFileInfo info(target);
    QByteArray aside;
    const int fd = createAside(info.absolutePath(), info.fileName(), mode, &aside);
    if (fd < 0)
        return fail(error, path, systemReason(errno));
    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(aside.constData());
        return fail(error, path, systemReason(code));
    };
    if (exists && (mode & currentUmask()) != 0 && ::fchmod(fd, mode) != 0)
        return abandon(errno);

    const char* bytes = data.constData();
    qint64 left = data.size();
    qint64 written = 0;
    while (left > 0) {
        qint64 chunk = left;
        if (fault == WriteFault::AfterBytes) {
            chunk = qMin(chunk, currentFault().bytes - written);
            if (chunk <= 0)
                return abandon(ENOSPC);
        }
        const ssize_t n = ::write(fd, bytes + written, size_t(chunk));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return abandon(errno);
        }
        if (n == 0)
            return abandon(ENOSPC);
        written += n;
        left -= n;
    }
    // Nothing counts as written until the system says it is on the disk.
    if (fault == WriteFault::OnFlush)
        return abandon(EIO);
    if (syncNow && ::fsync(fd) != 0)
        return abandon(errno);
    // A last check that the file aside holds every byte, whatever the layers below buffered.
    struct stat done
    {
    };
    if (::fstat(fd, &done) != 0)
        return abandon(errno);
    if (done.st_size != data.size()) {
        ::close(fd);
        ::unlink(aside.constData());
        return fail(error, path, QStringLiteral("the file was not written whole"));
    }
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(aside.constData());
        return fail(error, path, systemReason(code));
    }
    *out = Aside{aside, targetName, QFile::encodeName(info.absolutePath()), path, exists};
    return true;
}

// Puts a synced file in place of its target.
bool putInPlace(const Aside& file, QString* error)
{
    if (faultFor(file.path) == WriteFault::OnCommit) {
        ::unlink(file.aside.constData());
        return fail(error, file.path, systemReason(EIO));
    }
    if (::rename(file.aside.constData(), file.target.constData()) != 0) {
        const int code = errno;
        ::unlink(file.aside.constData());
        return fail(error, file.path, systemReason(code));
    }
    return true;
}

// Makes the renames in a folder durable; a folder that cannot be synced loses nothing already written.
void syncFolder(const QByteArray& folder)
{
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Syncs every file written aside, in one call where the system has one.
bool syncAll(const std::vector<Aside>& files, QString* error)
{
#ifdef Q_OS_LINUX
    // One file-system sync costs about what a single fsync does; a thousand fsyncs cost a thousand.
    const int dir = ::open(files.front().folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        const bool synced = ::syncfs(dir) == 0;
        const int code = errno;
        ::close(dir);
        if (synced)
            return true;
        return fail(error, files.front().path, systemReason(code));
    }
#endif
    for (const Aside& file : files) {
        const int fd = ::open(file.aside.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            const int code = errno;
            if (fd >= 0)
                ::close(fd);
            return fail(error, file.path, systemReason(code));
        }
        ::close(fd);
    }
    return true;
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    Aside file;
    if (!writeAside(path, data, true, &file, error) || !putInPlace(file, error))
        return false;
    syncFolder(file.folder);
    return true;
}

bool writeNewFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    Aside file;
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return fail(error, path, systemReason(EEXIST));
    if (!writeAside(path, data, true, &file, error))
        return false;
    if (faultFor(file.path) == WriteFault::OnCommit) {
        ::unlink(file.aside.constData());
        return fail(error, path, systemReason(EIO));
    }
    // A hard link never replaces what stands at the target, whatever appeared there since the check;
    // a file system without links (FAT on a removable drive) gets the plain rename after that check.
    int code = 0;
    if (::link(file.aside.constData(), file.target.constData()) == 0) {
        ::unlink(file.aside.constData());
    } else if (errno == EEXIST) {
        code = EEXIST;
        ::unlink(file.aside.constData());
    } else if (::rename(file.aside.constData(), file.target.constData()) != 0) {
        code = errno;
        ::unlink(file.aside.constData());
    }
    if (code != 0)
        return fail(error, path, systemReason(code));
    syncFolder(file.folder);
    return true;
}

struct AtomicWriteBatch::Staged : Aside
{
};

bool AtomicWriteBatch::add(const QString& path, const QByteArray& data, QString* error)
{
    Aside file;
    if (!writeAside(path, data, false, &file, error))
        return false;
    m_staged.push_back(Staged{file});
    return true;
}

bool AtomicWriteBatch::commit(int* placed, QString* error)
{
    if (placed)
        *placed = 0;
    if (m_staged.empty())
        return true;
    std::vector<Aside> files(m_staged.begin(), m_staged.end());
    // A file that replaces another must be on the disk before the rename, or a crash could leave an
    // empty file where the previous one was. A new file has nothing to lose: it goes in place at once,
    // and the folder's sync below makes it durable with its name.
    const bool replacing = std::any_of(files.begin(), files.end(), [](const Aside& file) { return file.replaces; });
    if (replacing && !syncAll(files, error)) {
        discard();
        return false;
    }
    std::vector<QByteArray> folders;
    bool ok = true;
    std::size_t next = 0;
    for (; next < files.size() && ok; ++next) {
        ok = putInPlace(files[next], error);
        if (!ok)
            break;
        if (placed)
            ++*placed;
        if (std::find(folders.begin(), folders.end(), files[next].folder) == folders.end())
            folders.push_back(files[next].folder);
    }
    // After a failure the rest are dropped, not put in place out of order.
    for (std::size_t i = next + (ok ? 0 : 1); i < files.size(); ++i)
        ::unlink(files[i].aside.constData());
    m_staged.clear();
    for (const QByteArray& folder : folders)
        syncFolder(folder);
    return ok;
}

void AtomicWriteBatch::discard()
{
    for (const Staged& file : m_staged)
        ::unlink(file.aside.constData());
    m_staged.clear();
}

bool readWholeFile(const QString& path, QByteArray* data, QString* error, qint64 maxBytes, bool* truncated)
{
    if (truncated)
        *truncated = false;
    // Not blocking: opening a pipe for reading would otherwise wait for a writer forever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failRead(error, path, systemReason(errno));
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        return failRead(error, path, systemReason(code));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return failRead(error, path,
                        S_ISDIR(st.st_mode) ? QStringLiteral("it is a folder")
                                            : QStringLiteral("it is not a regular file"));
    }
    // The reported size is only a hint for the buffer; what counts is what the reads return.
    QByteArray buffer;
    const qint64 hint = qBound<qint64>(0, qint64(st.st_size), maxBytes) + 1;
    buffer.resize(qsizetype(qMin<qint64>(hint, 1 << 20)));
    qint64 got = 0;
    for (;;) {
        if (got == buffer.size()) {
            if (got > maxBytes)
                break;
            buffer.resize(qsizetype(qMin<qint64>(qMax<qint64>(got * 2, 4096), maxBytes + 1)));
        }
        const ssize_t n = ::read(fd, buffer.data() + got, size_t(buffer.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            ::close(fd);
            return failRead(error, path, systemReason(code));
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    buffer.truncate(qsizetype(got));
    if (got > maxBytes) {
        if (!truncated)
            return failRead(error, path, QStringLiteral("it is larger than %1 bytes").arg(maxBytes));
        buffer.truncate(qsizetype(maxBytes));
        *truncated = true;
    }
    *data = buffer;
    return true;
}

#else

bool writeNewFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    if (QFileInfo::exists(path))
        return fail(error, path, QStringLiteral("the file already exists"));
    return writeFileAtomically(path, data, error);
}

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error)
{
    const QString target = writeTarget(path);
    if (QFileInfo::exists(target) && !QFileInfo(target).isFile())
        return fail(error, path, QStringLiteral("it is not a regular file"));
    const WriteFault::Step fault = faultFor(path);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, path, file.errorString());
    qint64 allowed = data.size();
    if (fault == WriteFault::AfterBytes)
        allowed = qMin(allowed, currentFault().bytes);
    if (file.write(data.constData(), allowed) != data.size() || fault == WriteFault::OnFlush || !file.flush()) {
        const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("disk full");
        file.cancelWriting();
        return fail(error, path, reason);
    }
    if (fault == WriteFault::OnCommit) {
        file.cancelWriting();
        return fail(error, path, QStringLiteral("input/output error"));
    }
    if (!file.commit())
        return fail(error, path, file.errorString());
    return true;
}

struct AtomicWriteBatch::Staged
{
    QString path;
    QByteArray data;
};

bool AtomicWriteBatch::add(const QString& path, const QByteArray& data, QString* error)
{
    const QString target = writeTarget(path);
    if (QFileInfo::exists(target) && !QFileInfo(target).isFile())
        return fail(error, path, QStringLiteral("it is not a regular file"));
    m_staged.push_back(Staged{path, data});
    return true;
}

bool AtomicWriteBatch::commit(int* placed, QString* error)
{
    if (placed)
        *placed = 0;
    bool ok = true;
    for (const Staged& file : m_staged) {
        ok = writeFileAtomically(file.path, file.data, error);
        if (!ok)
            break;
        if (placed)
            ++*placed;
    }
    m_staged.clear();
    return ok;
}

void AtomicWriteBatch::discard()
{
    m_staged.clear();
}

bool readWholeFile(const QString& path, QByteArray* data, QString* error, qint64 maxBytes, bool* truncated)
{
    if (truncated)
        *truncated = false;
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return failRead(error, path,
                        info.isDir() ? QStringLiteral("it is a folder") : QStringLiteral("it is not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failRead(error, path, file.errorString());
    QByteArray buffer = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return failRead(error, path, file.errorString());
    if (buffer.size() > maxBytes) {
        if (!truncated)
            return failRead(error, path, QStringLiteral("it is larger than %1 bytes").arg(maxBytes));
        buffer.truncate(qsizetype(maxBytes));
        *truncated = true;
    }
    *data = buffer;
    return true;
}

#endif

void syncFolder(const QString& folder)
{
#ifdef Q_OS_UNIX
    syncFolder(QFile::encodeName(folder));
#else
    Q_UNUSED(folder)
#endif
}

bool copyFileAtomically(const QString& source, const QString& target, CopyMode mode, qint64 maxBytes, QString* error)
{
    QByteArray bytes;
    if (!readWholeFile(source, &bytes, error, maxBytes))
        return false;
    return mode == CopyMode::NeverReplace ? writeNewFileAtomically(target, bytes, error)
                                          : writeFileAtomically(target, bytes, error);
}

AtomicWriteBatch::AtomicWriteBatch() = default;

AtomicWriteBatch::~AtomicWriteBatch()
{
    discard();
}

int AtomicWriteBatch::staged() const
{
    return int(m_staged.size());
}

} // namespace Cinvara
