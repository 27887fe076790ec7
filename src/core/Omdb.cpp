/*
 * Builds the lookup service's request addresses and reads its JSON answers, bringing every text
 * down to ASCII. omdbQueryAddress picks an id or a title lookup from the typed text, and both
 * address builders encode through encodeSearchWords. OmdbAnswer::fromText parses the reduced body
 * once; field, found and serviceError then read keys from the object it holds.
 */
#include "Omdb.h"

#include "TextCase.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <QLocale>

namespace Cinvara {

bool isImdbId(const QString& text)
{
    // Length is checked before trimming, so an id padded with blanks past ten characters is
    // refused; after lowering and trimming, "tt" followed by digits qualifies, whatever the case
    // of the letters.
    if (text.size() > 10)
        return false;
    const QString t = trimBlanks(text.toLower());
    if (t.size() < 2 || t.at(0) != QLatin1Char('t') || t.at(1) != QLatin1Char('t'))
        return false;
    for (qsizetype i = 2; i < t.size(); ++i) {
        if (t.at(i) < QLatin1Char('0') || t.at(i) > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString encodeSearchWords(const QString& text)
{
    static const QByteArray kEscaped = "&#+%=?\"<>\\^`{|}";
    QString out;
    out.reserve(text.size() * 2);
    const QByteArray utf8 = text.toUtf8();
    // Works on UTF-8 bytes: a space becomes '+', and control bytes, non-ASCII bytes and the listed
    // symbols become %XX in upper-case hex, so "é" gives "%C3%A9" and "R&B" gives "R%26B".
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            out += QLatin1Char('+');
        } else if (c < 0x21 || c >= 0x7F || kEscaped.contains(ch)) {
            out += QLatin1Char('%');
            // Bytes below 0x10 are padded to two digits, so a tab gives "%09".
            out += QString::number(c, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        } else {
            out += QLatin1Char(ch);
        }
    }
    return out;
}

namespace {

QString omdbAddress(const QString& base, const QString& query, const QString& text, const QString& apiKey)
{
    // The same fixed parameters follow every query, and the key parameter is added only when a key
    // is set.
    QString address = base + query + encodeSearchWords(text) + QStringLiteral("&y=&plot=full&r=json");
    if (!apiKey.isEmpty())
        address += QStringLiteral("&apikey=") + encodeSearchWords(apiKey);
    return address;
}

} // namespace

QString omdbQueryAddress(const QString& base, const QString& text, const QString& apiKey)
{
    // Text that passes isImdbId is sent as i=, anything else as t=.
    return omdbAddress(base, isImdbId(text) ? QStringLiteral("/?i=") : QStringLiteral("/?t="), text, apiKey);
}

QString omdbIdQueryAddress(const QString& base, const QString& imdbId, const QString& apiKey)
{
    return omdbAddress(base, QStringLiteral("/?i="), imdbId, apiKey);
}

QString reduceToAscii(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Works on code points, so a character outside the BMP becomes a single '?' and not two.
    const QList<uint> codePoints = text.toUcs4();
    for (uint cp : codePoints) {
        if (cp < 0x80) {
            out += QChar(char16_t(cp));
            continue;
        }
        QChar replacement = QLatin1Char('?');
        // Code points above U+FFFF always become '?'; below it, only a canonical decomposition
        // starting with an ASCII letter gives that letter (é to 'e'), while compatibility forms
        // such as ﬁ and letters with no decomposition such as ß give '?'.
        if (cp <= 0xFFFF) {
            // The canonical decomposition of an accented letter starts with its base letter.
            const QString decomposed = QChar(char16_t(cp)).decomposition();
            if (!decomposed.isEmpty() && decomposed.at(0).unicode() < 0x80 && decomposed.at(0).isLetter() &&
                QChar(char16_t(cp)).decompositionTag() == QChar::Canonical)
                replacement = decomposed.at(0);
        }
        out += replacement;
    }
    return out;
}

OmdbAnswer OmdbAnswer::fromText(const QString& bodyText)
{
    OmdbAnswer answer;
    // The answer is reduced to ASCII before it is read, as the records it fills are plain ASCII.
    const QJsonDocument doc = QJsonDocument::fromJson(reduceToAscii(bodyText).toUtf8());
    // A body that is not a JSON object, such as invalid text or an array, leaves m_isObject false,
    // and field then returns a null string for every key.
    answer.m_isObject = doc.isObject();
    if (answer.m_isObject)
        answer.m_object = doc.object();
    return answer;
}

QString OmdbAnswer::field(const QString& key) const
{
    if (!m_isObject)
        return QString();
    const QJsonValue value = m_object.value(key);
    QString text;
    switch (value.type()) {
    case QJsonValue::String:
        text = value.toString();
        break;
    case QJsonValue::Double:
        // Numbers are written in the shortest form that reads back the same, so 7 gives "7" and
        // 7.5 gives "7.5"; null values, arrays and objects give empty text.
        text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    case QJsonValue::Bool:
        text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    default:
        break;
    }
    // Escapes such as \u00e9 decode to letters outside ASCII; they are reduced too.
    return reduceToAscii(text);
}

bool OmdbAnswer::found() const
{
    // Only the exact text "True" counts; any other value or a missing key means not found.
    return field(QStringLiteral("Response")) == QLatin1String("True");
}

QString OmdbAnswer::serviceError() const
{
    return field(QStringLiteral("Error"));
}

} // namespace Cinvara
