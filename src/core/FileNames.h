#pragma once

#include <QString>

namespace Cinvara {

// The longest name most file systems hold, in bytes of UTF-8.
constexpr int kMaxFileNameBytes = 255;
// A title's file name leaves room for its ".txt" or ".jpg".
constexpr int kMaxTitleNameBytes = kMaxFileNameBytes - 4;

// A name that a file can take: the nine characters file names cannot hold (\ / : * ? " < > |) and
// control characters are removed, blanks and dots are trimmed until neither leads (no hidden file,
// no "." or ".."), blanks are trimmed at the end, and the name is cut to maxBytes of UTF-8 on a
// character boundary. Everything else stays. The result may be empty.
QString cleanFileName(const QString& name, int maxBytes = kMaxTitleNameBytes);

// A path with its last three characters replaced: "x.jpg" -> "x.txt", "x.jpeg" -> "x.jtxt".
QString replaceLastThree(const QString& path, const QString& with);

} // namespace Cinvara
