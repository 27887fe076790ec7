#pragma once

#include "InfoText.h"

#include <QStringList>

class QPlainTextEdit;

namespace Cinvara {

// The lines of a text box: a final line break makes no extra empty line.
QStringList boxLines(const QPlainTextEdit* box);
// Appends one line (and its line break) at the end of a text box.
void appendLine(QPlainTextEdit* box, const QString& line);
// Shows a loaded file, one box line per file line; a file cut at the box's limit says so at its end.
void showLoadedText(QPlainTextEdit* box, const LoadedText& loaded);
// Loads a text file into a box and remembers its encoding for writing it back; false with a reason
// (the box is then unchanged).
bool loadTextIntoBox(QPlainTextEdit* box, const QString& path, TextEncoding* encoding, QString* error);

} // namespace Cinvara
