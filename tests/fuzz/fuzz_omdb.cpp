// The lookup service's answer, whatever the service (or something pretending to be it) sends.
//
// Properties:
//  - every field the program reads (the seventeen record fields' keys, "Title", "Poster", "Response",
//    "Error", and any key the answer itself holds) is pure 7-bit ASCII, and empty when the answer is
//    no JSON object; found() and serviceError() agree with the fields they come from;
//  - reading an answer already reduced to ASCII gives the same fields;
//  - reduceToAscii() of any string (lone surrogate halves included) is 7-bit ASCII with one character
//    per code point, so it is as long as the text in UTF-16 code units less one for each surrogate
//    pair; ASCII characters stay as they are, every other code point becomes "?" or an ASCII letter;
//    reducing twice changes nothing more;
//  - encodeSearchWords() gives an address part that holds no blank, "&", "#", "=" or "?", only
//    "%XX" escapes, and decodes back ("+" as a blank) to the text's UTF-8 bytes.

#include "FuzzCheck.h"

#include "InfoText.h"
#include "Omdb.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Cinvara;
using CinvaraFuzz::describe;

namespace {

qsizetype surrogatePairs(const QString& text)
{
    qsizetype pairs = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate()) {
            ++pairs;
            ++i;
        }
    }
    return pairs;
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

void checkReduceToAscii(const QString& text)
{
    const QString reduced = reduceToAscii(text);
    FUZZ_CHECK(CinvaraFuzz::isAscii(reduced), describe(text) + " -> " + describe(reduced));
    FUZZ_CHECK(reduced.size() == text.size() - surrogatePairs(text),
               describe(text) + " -> " + describe(reduced) + " (" + QByteArray::number(text.size()) + " -> " +
                   QByteArray::number(reduced.size()) + " code units)");
    // Character by character: code points of the text against characters of the result.
    qsizetype out = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++out) {
        const QChar c = text.at(i);
        const QChar r = reduced.at(out);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        if (c.unicode() < 0x80)
            FUZZ_CHECK(r == c, "at " + QByteArray::number(i) + ": " + describe(text) + " -> " + describe(reduced));
        else
            FUZZ_CHECK(r == QLatin1Char('?') || isAsciiLetter(r),
                       "at " + QByteArray::number(i) + ": " + describe(text) + " -> " + describe(reduced));
    }
    FUZZ_CHECK(reduceToAscii(reduced) == reduced, describe(reduced));
}

int hexValue(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

void checkSearchWords(const QString& text)
{
    const QString encoded = encodeSearchWords(text);
    FUZZ_CHECK(CinvaraFuzz::isAscii(encoded), describe(encoded));
    QByteArray decoded;
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const QChar c = encoded.at(i);
        FUZZ_CHECK(c.unicode() > 0x20 && c.unicode() < 0x7F && !QStringLiteral("&#=?").contains(c),
                   "at " + QByteArray::number(i) + ": " + describe(encoded));
        if (c == QLatin1Char('+')) {
            decoded += ' ';
        } else if (c == QLatin1Char('%')) {
            const int high = i + 2 < encoded.size() ? hexValue(encoded.at(i + 1)) : -1;
            const int low = i + 2 < encoded.size() ? hexValue(encoded.at(i + 2)) : -1;
            FUZZ_CHECK(high >= 0 && low >= 0, "bad escape at " + QByteArray::number(i) + ": " + describe(encoded));
            decoded += char(high * 16 + low);
            i += 2;
        } else {
            decoded += char(c.unicode());
        }
    }
    FUZZ_CHECK(decoded == text.toUtf8(), describe(text) + " -> " + describe(encoded));

    // Only that it runs: the address is the encoded words between fixed parts.
    const QString address = omdbQueryAddress(QStringLiteral("http://127.0.0.1:1"), text, text.left(16));
    FUZZ_CHECK(address.contains(encoded), describe(address));
    if (isImdbId(text))
        FUZZ_CHECK(text.size() <= 10, describe(text));
}

void checkAnswer(const QByteArray& bytes, const QString& body)
{
    const OmdbAnswer answer = OmdbAnswer::fromText(body);
    QStringList keys{QStringLiteral("Title"), QStringLiteral("Poster"), QStringLiteral("Response"),
                     QStringLiteral("Error")};
    for (const InfoField& field : infoFields())
        keys.append(field.serviceKey);
    // Whatever keys the answer itself holds, as JSON reads them before any reduction.
    const QJsonDocument raw = QJsonDocument::fromJson(bytes);
    if (raw.isObject()) {
        const QStringList own = raw.object().keys();
        for (qsizetype i = 0; i < own.size() && i < 32; ++i)
            keys.append(own.at(i));
    }

    const OmdbAnswer reducedAnswer = OmdbAnswer::fromText(reduceToAscii(body));
    FUZZ_CHECK(reducedAnswer.isObject() == answer.isObject(), QByteArray());
    for (const QString& key : keys) {
        const QString value = answer.field(key);
        FUZZ_CHECK(CinvaraFuzz::isAscii(value), "field " + describe(key) + " = " + describe(value));
        if (!answer.isObject())
            FUZZ_CHECK(value.isEmpty(), "field " + describe(key) + " = " + describe(value));
        FUZZ_CHECK(reducedAnswer.field(key) == value,
                   "field " + describe(key) + " = " + describe(value) + " but " + describe(reducedAnswer.field(key)));
    }
    FUZZ_CHECK(answer.found() == (answer.field(QStringLiteral("Response")) == QLatin1String("True")), QByteArray());
    FUZZ_CHECK(answer.serviceError() == answer.field(QStringLiteral("Error")), describe(answer.serviceError()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString body = QString::fromUtf8(bytes);
    checkAnswer(bytes, body);

    checkReduceToAscii(body);
    const QString raw = CinvaraFuzz::rawUtf16(data, size);
    checkReduceToAscii(raw);

    checkSearchWords(body.left(256));
    checkSearchWords(raw.left(256));
    return 0;
}
