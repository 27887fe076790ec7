#pragma once

#include <QStringList>

namespace Cinvara {

struct Forms;
struct Services;

// The one open dialog for filtered lists that every loader shares: it starts where the last load
// was made. True with the file's lines; false when cancelled, unreadable (said to the user) or empty.
bool openFilteredList(Forms& forms, const Services& services, QStringList* lines);

} // namespace Cinvara
