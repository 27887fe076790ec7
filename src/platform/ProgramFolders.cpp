/*
 * Decides where the program keeps its files, based on whether the executable's folder can be
 * written, and copies the choice into Services. A writable folder serves every purpose. Otherwise
 * settings, data and screenshots go to the user's standard locations, each created when missing.
 */
#include "ProgramFolders.h"

#include "Services.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Cinvara {

namespace {

// Whether this process may create files in folder, judged with its effective identity (the system's
// own check, so a read-only mount counts as read-only too).
bool writableFolder(const QString& folder)
{
#ifdef Q_OS_UNIX
    // AT_EACCESS checks with the effective user and group. X_OK is also required, because creating
    // a file in a folder needs search permission on it.
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
#else
    return QFileInfo(folder).isWritable();
#endif
}

QString userFolder(QStandardPaths::StandardLocation location, const QString& below)
{
    QString folder = QStandardPaths::writableLocation(location);
    // When there is no standard location, the home folder stands in, so below is never used on its
    // own.
    if (folder.isEmpty())
        folder = QDir::homePath();
    folder = withTrailingSeparator(folder) + below;
    QDir().mkpath(folder);
    return withTrailingSeparator(folder);
}

} // namespace

ProgramFolders locateProgramFolders(const QString& executableFolder)
{
    ProgramFolders folders;
    folders.program = withTrailingSeparator(executableFolder);
    if (writableFolder(folders.program)) {
        folders.application = folders.settings = folders.screenshots = folders.program;
        return folders;
    }
    folders.installed = true;
    folders.settings = userFolder(QStandardPaths::GenericConfigLocation, QStringLiteral("Cinvara"));
    folders.application = userFolder(QStandardPaths::GenericDataLocation, QStringLiteral("Cinvara"));
    // An empty below leaves the pictures folder itself, still with a trailing separator.
    folders.screenshots = userFolder(QStandardPaths::PicturesLocation, QString());
    return folders;
}

void useProgramFolders(Services& services, const ProgramFolders& folders)
{
    services.programFolder = folders.program;
    services.appFolder = folders.application;
    services.settingsFolder = folders.settings;
    services.screenshotFolder = folders.screenshots;
}

} // namespace Cinvara
