#pragma once

#include <QString>

namespace Cinvara {

// Removes the nine characters file names cannot hold: \ / : * ? " < > |. Everything else stays.
QString cleanFileName(const QString& name);

// A path with its last three characters replaced: "x.jpg" -> "x.txt", "x.jpeg" -> "x.jtxt".
QString replaceLastThree(const QString& path, const QString& with);

} // namespace Cinvara
