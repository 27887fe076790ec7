/*
 * Works out the portable-mode locations by appending names to an application folder that already
 * ends with "/". pathBesideProgram reuses fileNameOfAnyPath, so a path saved on any system maps to
 * the same file name here.
 */
#include "PortablePaths.h"

namespace Cinvara {

QString portableMovieFolder(const QString& appFolder)
{
    return appFolder + QStringLiteral("Movie");
}

QString portableAlbumFolder(const QString& appFolder)
{
    return appFolder + QStringLiteral("Album");
}

QString fileNameOfAnyPath(const QString& path)
{
    // lastIndexOf gives -1 when a separator is absent, so with neither present cut is -1 and
    // mid(0) keeps the whole path.
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString name = path.mid(cut + 1);
    // "C:night.jpg" names night.jpg in drive C's current folder.
    if (cut < 0 && name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter() &&
        name.at(0).unicode() < 128)
        name = name.mid(2);
    return name;
}

QString pathBesideProgram(const QString& appFolder, const QString& savedPath)
{
    const QString name = fileNameOfAnyPath(savedPath);
    // "." and ".." name folders, never a picture.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return appFolder + name;
}

} // namespace Cinvara
