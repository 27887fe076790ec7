/*
 * Asks for a filtered-list file through the shared dialog request, remembers its folder and hands
 * back its lines.
 */
#include "ListFileDialog.h"

#include "FilteredList.h"
#include "Forms.h"
#include "Prompts.h"
#include "Services.h"

#include <QFileInfo>

namespace Cinvara {

bool openFilteredList(Forms& forms, const Services& services, QStringList* lines)
{
    QString path;
    if (!services.prompts->openFile(forms.listFileDialog, &path))
        return false;
    // Stored before the read, so the next load starts in this folder even when the file turns out
    // unreadable or empty.
    forms.listFileDialog.initialFolder = QFileInfo(path).absolutePath();
    QString error;
    QStringList read;
    if (!readFilteredList(path, &read, &error)) {
        services.prompts->message(MessageKind::Error, error, Button::Ok);
        return false;
    }
    if (read.isEmpty())
        return false;
    *lines = read;
    return true;
}

} // namespace Cinvara
