#pragma once

#include <QString>

namespace Cinvara {

// Comparisons that ignore case fold only the ASCII letters a to z; accented letters and other
// scripts compare exactly, as they do on the program's native platform.
QString asciiLower(const QString& text);
QString asciiUpper(const QString& text);
bool equalsIgnoreAsciiCase(const QString& a, const QString& b);
int compareIgnoreAsciiCase(const QString& a, const QString& b);

// Trims the blank and every control character before it (code points up to U+0020) at both ends.
QString trimBlanks(const QString& text);

} // namespace Cinvara
