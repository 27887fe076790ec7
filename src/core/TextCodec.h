#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Cinvara {

// How a text file was (or is to be) stored. Files without a byte-order mark are written as UTF-8;
// a file that came with a mark is written back with the same one.
enum class TextEncoding { Utf8, Utf8Bom, Utf16LeBom, Utf16BeBom, Windows1252 };

struct DecodedText
{
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// A byte-order mark decides; without one the bytes are UTF-8 when they are valid UTF-8 and
// Windows-1252 otherwise, so files written by the Windows build read right here.
DecodedText decodeText(const QByteArray& bytes);

// Windows-1252 has no writer here on purpose: such files are written back as UTF-8.
QByteArray encodeText(const QString& text, TextEncoding encoding);

QString decodeWindows1252(const QByteArray& bytes);

// True for bytes that no text file holds: a NUL byte outside a UTF-16 file.
bool looksBinary(const QByteArray& bytes);

// Splits on CR LF, LF or a lone CR. A final line end makes no extra empty line.
QStringList splitLines(const QString& text);

} // namespace Cinvara
