/*
 * Carries out desktop actions: making a desktop launcher for a file, sending files to the trash,
 * and opening addresses and folders with the desktop's handlers. The free functions work through
 * any Shell. DesktopShell uses the home trash folder on Unix other than macOS and Qt's trash
 * elsewhere. It keeps the errno of a failed open in m_lastError.
 */
#include "Shell.h"

#include "AtomicFile.h"
#include "DesktopEntry.h"
#include "Settings.h"
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include "Trash.h"
#endif

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>

namespace Cinvara {

bool createDesktopShortcut(const Shell& shell, const QString& targetPath, QString* error)
{
    const QString desktop = shell.desktopFolder();
    if (desktop.isEmpty() || !QFileInfo(desktop).isDir()) {
        if (error)
            *error = QStringLiteral("There is no desktop folder.");
        return false;
    }
    const QString link = withTrailingSeparator(desktop) + desktopShortcutFileName(targetPath);
    // QFileInfo::exists follows links, so a dangling symlink is checked separately. An existing
    // entry of either kind is never replaced.
    if (QFileInfo::exists(link) || QFileInfo(link).isSymLink()) {
        if (error)
            *error = QStringLiteral("\"%1\" already exists.").arg(link);
        return false;
    }
    const QFileInfo target(targetPath);
    // Whether the target is an executable file decides the text desktopEntryText writes.
    const bool executable = target.isFile() && target.isExecutable();
    if (!writeFileAtomically(link, desktopEntryText(targetPath, executable).toUtf8(), error))
        return false;
    // Desktops launch only launchers marked executable.
    QFile::setPermissions(link, QFile::permissions(link) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    return true;
}

bool recycle(Shell& shell, const QString& path, QString* error)
{
    // A path that is already absent returns false and leaves error unset.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return false;
    QString reason;
    if (shell.moveToTrash(path, &reason))
        return true;
    // The trash may report an error after all; the file being gone is what counts.
    const bool gone = !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
    if (!gone && error)
        *error = reason;
    return gone;
}

bool DesktopShell::openAddress(const QString& address)
{
    // Text with a scheme separator or a mailto: prefix is taken as a URL. Anything else is treated
    // as a local path, so /home/a/b.txt becomes a file URL.
    const QUrl url = address.contains(QLatin1String("://")) || address.startsWith(QLatin1String("mailto:"))
        ? QUrl(address)
        : QUrl::fromLocalFile(address);
    if (!url.isValid()) {
        m_lastError = EINVAL;
        return false;
    }
    // errno is cleared first so that an earlier call's value is not reported. It may still be 0
    // after a failure.
    errno = 0;
    if (QDesktopServices::openUrl(url))
        return true;
    // The desktop's opener gives no code of its own; what the system last set, if anything.
    m_lastError = errno;
    return false;
}

bool DesktopShell::explore(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool DesktopShell::moveToTrash(const QString& path, QString* error)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return moveFileToTrash(path, homeTrashFolder(), error);
#else
    QFile file(path);
    // Success also requires the path to be gone afterwards.
    if (file.moveToTrash() && !QFileInfo::exists(path))
        return true;
    if (error)
        *error = file.errorString();
    return false;
#endif
}

QString DesktopShell::desktopFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

} // namespace Cinvara
