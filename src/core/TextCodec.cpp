/*
 * Reads and writes text files while remembering their encoding. decodeText tries a byte order mark
 * (UTF-8, UTF-16 LE or BE) first, then strict UTF-8, and falls back to Windows-1252, which decodes
 * any byte. encodeText writes the mark encodings back, and plain UTF-8 or Windows-1252 text is
 * written as UTF-8. looksBinary tells text from other data by a NUL byte, and splitLines breaks
 * text at any line ending.
 */
#include "TextCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Cinvara {

namespace {

// Code points of bytes 0x80 to 0x9F in Windows-1252; the five unassigned bytes map to the C1
// control of the same value, as Windows itself does. Everything else equals Latin-1.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool startsWith(const QByteArray& bytes, std::initializer_list<unsigned char> prefix)
{
    // A prefix longer than the data gives false, so a one-byte file never matches a two- or
    // three-byte mark.
    if (bytes.size() < static_cast<qsizetype>(prefix.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char c : prefix) {
        if (static_cast<unsigned char>(bytes.at(i++)) != c)
            return false;
    }
    return true;
}

} // namespace

QString decodeWindows1252(const QByteArray& bytes)
{
    // Each byte maps to exactly one char16_t, so the string is sized once up front and filled in
    // place.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        *dst++ = (c >= 0x80 && c <= 0x9F) ? QChar(kCp1252High[c - 0x80]) : QChar(c);
    }
    return out;
}

DecodedText decodeText(const QByteArray& bytes)
{
    DecodedText result;
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF})) {
        result.encoding = TextEncoding::Utf8Bom;
        // Behind the mark, a U+FEFF is text of its own and is kept.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        // sliced(3) drops the mark itself; the decoder then keeps any further U+FEFF.
        result.text = decoder(QByteArrayView(bytes).sliced(3));
        return result;
    }
    if (startsWith(bytes, {0xFF, 0xFE}) || startsWith(bytes, {0xFE, 0xFF})) {
        // Byte 0 decides the order: FF FE is little-endian, FE FF big-endian.
        const bool le = static_cast<unsigned char>(bytes.at(0)) == 0xFF;
        result.encoding = le ? TextEncoding::Utf16LeBom : TextEncoding::Utf16BeBom;
        QStringDecoder decoder(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::ConvertInitialBom);
        result.text = decoder(QByteArrayView(bytes).sliced(2));
        return result;
    }
    // Stateless means an incomplete sequence at the end is an error rather than held for more
    // bytes, so a cut-off file falls back to Windows-1252.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) {
        result.text = text;
        result.encoding = TextEncoding::Utf8;
        return result;
    }
    // A lone Latin-1 "é" (byte 0xE9) is invalid UTF-8 and lands here; Windows-1252 accepts every
    // byte, so this step cannot fail.
    result.text = decodeWindows1252(bytes);
    result.encoding = TextEncoding::Windows1252;
    return result;
}

QByteArray encodeText(const QString& text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF", 3) + text.toUtf8();
    case TextEncoding::Utf16LeBom: {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        return QByteArray("\xFF\xFE", 2) + QByteArray(encoder(text));
    }
    case TextEncoding::Utf16BeBom: {
        QStringEncoder encoder(QStringConverter::Utf16BE);
        return QByteArray("\xFE\xFF", 2) + QByteArray(encoder(text));
    }
    case TextEncoding::Utf8:
    // Both cases fall through to UTF-8 without a mark, so a Windows-1252 file is saved as UTF-8.
    case TextEncoding::Windows1252:
        break;
    }
    // A text that itself starts with U+FEFF would lose it to the reader's mark detection; a mark
    // in front keeps it.
    if (text.startsWith(QChar(0xFEFF)))
        return encodeText(text, TextEncoding::Utf8Bom);
    return text.toUtf8();
}

bool looksBinary(const QByteArray& bytes)
{
    // UTF-16 text holds zero bytes for every ASCII character, so a UTF-16 mark exempts the data
    // from the NUL test.
    if (startsWith(bytes, {0xFF, 0xFE}) || startsWith(bytes, {0xFE, 0xFF}))
        return false;
    return bytes.contains('\0');
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // "\r\n" counts as one break, and a lone "\r" or "\n" as one each. For example,
        // "a\r\nb\n\nc" gives "a", "b", "" and "c".
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    // A final line ending adds no empty line after it: "a\n" gives just "a", and empty text gives
    // no line.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

} // namespace Cinvara
