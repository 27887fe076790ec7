#pragma once

#include <QString>

namespace Cinvara {

// The folders of portable mode, all beside the executable. appFolder always ends with "/".
QString portableMovieFolder(const QString& appFolder);
QString portableAlbumFolder(const QString& appFolder);

// The last component of a path written on any system: both "/" and "\" separate, and a leading drive
// ("D:") is not part of the name. "D:\Pictures\night.jpg" and "/media/usb/night.jpg" both give
// "night.jpg"; a path ending with a separator gives "".
QString fileNameOfAnyPath(const QString& path);

// Where a picture kept beside the executable is now: appFolder + the saved path's file name. A saved
// path that is empty or names no file gives "".
QString pathBesideProgram(const QString& appFolder, const QString& savedPath);

} // namespace Cinvara
