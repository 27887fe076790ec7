#pragma once

#include <QString>

namespace Cinvara {

// A desktop shortcut on Linux is a freedesktop launcher: "<target file name>.desktop" holding the
// target, its working folder and the comment "Description ...". Executables are launched; any other
// file (an album's index.html) opens with its default handler.
QString desktopShortcutFileName(const QString& targetPath);
QString desktopEntryText(const QString& targetPath, bool targetIsExecutable);

// Quotes one argument of an Exec line as the desktop entry format requires.
QString quoteDesktopExecArgument(const QString& argument);

} // namespace Cinvara
