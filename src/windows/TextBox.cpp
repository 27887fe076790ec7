/*
 * Small helpers that move text between plain-text boxes and loaded files, keeping the box in a
 * line-per-line form in which every line ends with a line break.
 */
#include "TextBox.h"

#include <QObject>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace Cinvara {

QStringList boxLines(const QPlainTextEdit* box)
{
    return splitLines(box->toPlainText());
}

void appendLine(QPlainTextEdit* box, const QString& line)
{
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::End);
    // Appending the break keeps the box ending in a line break, which boxLines does not count as
    // an extra empty line.
    cursor.insertText(line + QLatin1Char('\n'));
}

void showLoadedText(QPlainTextEdit* box, const LoadedText& loaded)
{
    QStringList lines = splitLines(loaded.text);
    if (loaded.truncated)
        lines << QObject::tr("[Only the first %1 MiB of this file are shown.]").arg(kTextBoxLimitBytes / (1024 * 1024));
    // A file with no lines leaves the box empty; otherwise the last line also ends with a break,
    // as appendLine would leave it.
    box->setPlainText(lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

bool loadTextIntoBox(QPlainTextEdit* box, const QString& path, TextEncoding* encoding, QString* error)
{
    LoadedText loaded;
    // On failure the box and the encoding are left as they were.
    if (!loadTextFile(path, &loaded, error))
        return false;
    showLoadedText(box, loaded);
    if (encoding)
        *encoding = loaded.encoding;
    return true;
}

} // namespace Cinvara
