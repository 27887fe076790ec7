// Text files of any origin: decoding never fails, and what the program writes reads back the same.
//
// Properties:
//  - decodeText() takes any bytes; the encoding it reports follows the byte-order mark, and without a
//    mark the text is exactly the bytes' UTF-8 (which then encodes back to the same bytes) or exactly
//    their Windows-1252 reading;
//  - looksBinary() is "a NUL byte, unless the bytes carry a UTF-16 mark";
//  - splitLines() gives lines without line ends that make up the text again;
//  - decodeText(encodeText(text, encoding)) gives the text back, for the texts each encoding holds:
//      * a text that starts with U+FEFF is written behind a mark, so that the reader does not take
//        its first character for one (it then reads back as UTF-8 with a mark);
//      * UTF-16 with a mark (either order) holds any string of code units, lone surrogate halves
//        included;
//      * UTF-8, with or without a mark, holds every text without lone surrogate halves (UTF-8
//        cannot express them);
//      * Windows-1252 has no writer on purpose: such a text is written as UTF-8 without a mark, so the
//        same rule as UTF-8 applies and it reads back as UTF-8, not as Windows-1252.
//    The texts tried are the decoded input and the input's bytes taken directly as UTF-16 code units.

#include "FuzzCheck.h"

#include "TextCodec.h"

using namespace Cinvara;
using CinvaraFuzz::describe;

namespace {

bool startsWithBytes(const QByteArray& bytes, const char* prefix, qsizetype n)
{
    return bytes.size() >= n && bytes.left(n) == QByteArray(prefix, n);
}

QByteArray encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf8Bom:
        return "UTF-8 with mark";
    case TextEncoding::Utf16LeBom:
        return "UTF-16LE with mark";
    case TextEncoding::Utf16BeBom:
        return "UTF-16BE with mark";
    case TextEncoding::Windows1252:
        return "Windows-1252";
    }
    return "?";
}

bool startsWithMarkCharacter(const QString& text)
{
    return !text.isEmpty() && text.front().unicode() == 0xFEFF;
}

void checkRoundTrip(const QString& text)
{
    const bool lone = CinvaraFuzz::hasLoneSurrogate(text);
    const bool leadingMark = startsWithMarkCharacter(text);
    struct Case
    {
        TextEncoding written;
        TextEncoding read;
        bool holds;
    };
    const Case cases[] = {
        // A text starting with U+FEFF is written with a mark in front, so it reads back whole.
        {TextEncoding::Utf8, leadingMark ? TextEncoding::Utf8Bom : TextEncoding::Utf8, !lone},
        {TextEncoding::Utf8Bom, TextEncoding::Utf8Bom, !lone},
        {TextEncoding::Utf16LeBom, TextEncoding::Utf16LeBom, true},
        {TextEncoding::Utf16BeBom, TextEncoding::Utf16BeBom, true},
        {TextEncoding::Windows1252, leadingMark ? TextEncoding::Utf8Bom : TextEncoding::Utf8, !lone},
    };
    for (const Case& c : cases) {
        const QByteArray encoded = encodeText(text, c.written);
        const DecodedText decoded = decodeText(encoded); // must not crash, whatever the text
        if (!c.holds)
            continue;
        FUZZ_CHECK(decoded.text == text,
                   encodingName(c.written) + ": wrote " + describe(text) + ", read " + describe(decoded.text));
        FUZZ_CHECK(decoded.encoding == c.read,
                   encodingName(c.written) + " read back as " + encodingName(decoded.encoding));
    }
}

QString normalizedLineEnds(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void checkSplitLines(const QString& text)
{
    const QStringList lines = splitLines(text);
    for (const QString& line : lines)
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')), describe(line));
    const QString normalized = normalizedLineEnds(text);
    QString rebuilt = lines.join(QLatin1Char('\n'));
    if (normalized.endsWith(QLatin1Char('\n')))
        rebuilt += QLatin1Char('\n');
    FUZZ_CHECK(rebuilt == normalized, "text " + describe(text) + "\n  lines " + describe(lines));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DecodedText decoded = decodeText(bytes);

    const bool utf8Mark = startsWithBytes(bytes, "\xEF\xBB\xBF", 3);
    const bool leMark = startsWithBytes(bytes, "\xFF\xFE", 2);
    const bool beMark = startsWithBytes(bytes, "\xFE\xFF", 2);
    if (utf8Mark) {
        FUZZ_CHECK(decoded.encoding == TextEncoding::Utf8Bom, encodingName(decoded.encoding));
    } else if (leMark) {
        FUZZ_CHECK(decoded.encoding == TextEncoding::Utf16LeBom, encodingName(decoded.encoding));
    } else if (beMark) {
        FUZZ_CHECK(decoded.encoding == TextEncoding::Utf16BeBom, encodingName(decoded.encoding));
    } else if (decoded.encoding == TextEncoding::Utf8) {
        FUZZ_CHECK(decoded.text.toUtf8() == bytes, "UTF-8 reading " + describe(decoded.text));
        FUZZ_CHECK(!CinvaraFuzz::hasLoneSurrogate(decoded.text), describe(decoded.text));
    } else {
        FUZZ_CHECK(decoded.encoding == TextEncoding::Windows1252, encodingName(decoded.encoding));
        FUZZ_CHECK(decoded.text == decodeWindows1252(bytes), describe(decoded.text));
    }
    const QString cp1252 = decodeWindows1252(bytes);
    FUZZ_CHECK(cp1252.size() == bytes.size(), describe(cp1252));

    FUZZ_CHECK(looksBinary(bytes) == (!leMark && !beMark && bytes.contains('\0')),
               "looksBinary " + QByteArray(looksBinary(bytes) ? "true" : "false"));

    checkSplitLines(decoded.text);
    checkRoundTrip(decoded.text);
    const QString raw = CinvaraFuzz::rawUtf16(data, size);
    checkSplitLines(raw);
    checkRoundTrip(raw);
    return 0;
}
