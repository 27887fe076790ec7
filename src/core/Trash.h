#pragma once

#include <QString>

namespace Cinvara {

// The desktop trash as free desktops keep it: files/ holds what was thrown away and info/ a
// ".trashinfo" per file with its old path and the time, so the file manager can put it back.

// The user's own trash: $XDG_DATA_HOME/Trash, or ~/.local/share/Trash; created when first used.
QString homeTrashFolder();

// Moves a file (or a link, not its target) into the trash: the home trash when it is on the same
// file system, else the trash at the top of the file's own file system (".Trash/<uid>" when the
// administrator set one up, else ".Trash-<uid>"). Never copies and never deletes: on any failure the
// file stays where it was and false comes back with the reason. True only once the file is seen in
// the trash and no longer at its old place.
bool moveFileToTrash(const QString& path, const QString& homeTrash, QString* error);

} // namespace Cinvara
