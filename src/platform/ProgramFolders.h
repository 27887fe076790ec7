#pragma once

#include <QString>

namespace Cinvara {

struct Services;

// Where the program keeps its files, each folder ending with "/".
struct ProgramFolders
{
    QString program; // the executable's folder
    QString application; // default collection, favourites and album folder
    QString settings; // Options.ini and the file dialogs' memory
    QString screenshots;
    bool installed = false; // the executable's folder is not writable
};

// A program whose folder it may write to (a build, a copy on a removable drive) keeps everything
// there. An installed one (its folder read-only to the user, as /usr/bin is) keeps its settings in
// the user's configuration folder ($XDG_CONFIG_HOME/Cinvara), its default folders in the user's data
// folder ($XDG_DATA_HOME/Cinvara) and its screenshots in the user's pictures folder; these are made
// when missing. Portable mode still looks beside the executable, and says why it cannot work there.
ProgramFolders locateProgramFolders(const QString& executableFolder);

// Puts the folders into the services the windows use.
void useProgramFolders(Services& services, const ProgramFolders& folders);

} // namespace Cinvara
