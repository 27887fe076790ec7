#pragma once

#include <QString>

namespace Cinvara {

// The program's looks. Each named visual style is the Fusion style with a palette of its own, applied
// to every window at once; "Windows" is the system's own look.
// False for a name that is not a known style; the look is then unchanged.
bool applyVisualStyle(const QString& styleName);

} // namespace Cinvara
