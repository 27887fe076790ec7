#include "InfoText.h"

#include "AtomicFile.h"

#include <QFileInfo>

namespace Cinvara {

const QList<InfoField>& infoFields()
{
    static const QList<InfoField> fields{
        {InfoLabel::Type, QStringLiteral("Type")},           {InfoLabel::Year, QStringLiteral("Year")},
        {InfoLabel::Genre, QStringLiteral("Genre")},         {InfoLabel::Rated, QStringLiteral("Rated")},
        {InfoLabel::Released, QStringLiteral("Released")},   {InfoLabel::Runtime, QStringLiteral("Runtime")},
        {InfoLabel::Director, QStringLiteral("Director")},   {InfoLabel::Writer, QStringLiteral("Writer")},
        {InfoLabel::Actors, QStringLiteral("Actors")},       {InfoLabel::Language, QStringLiteral("Language")},
        {InfoLabel::Country, QStringLiteral("Country")},     {InfoLabel::Awards, QStringLiteral("Awards")},
        {InfoLabel::Metascore, QStringLiteral("Metascore")}, {InfoLabel::ImdbRating, QStringLiteral("imdbRating")},
        {InfoLabel::ImdbVotes, QStringLiteral("imdbVotes")}, {InfoLabel::ImdbId, QStringLiteral("imdbID")},
        {InfoLabel::Plot, QStringLiteral("Plot")},
    };
    return fields;
}

QString infoTitle(const QStringList& lines)
{
    return lines.isEmpty() ? QString() : lines.constFirst();
}

QString blockRead(const QStringList& lines, const QString& label)
{
    // A label line inside another occurrence's block makes the lines after it count twice, so a
    // crafted file of nothing but labels would grow a value with the square of its lines. The value
    // is therefore never longer than the text's own characters; that keeps the work linear and every
    // real record (where blocks never overlap) reads exactly as written.
    qsizetype budget = 0;
    for (const QString& line : lines)
        budget += line.size();
    QString value;
    for (qsizetype i = 0; i < lines.size() && value.size() < budget; ++i) {
        if (lines.at(i) != label)
            continue;
        for (qsizetype j = i + 1; j < lines.size() && !lines.at(j).isEmpty(); ++j) {
            const qsizetype room = budget - value.size();
            if (room <= 0)
                break;
            value += lines.at(j).left(room);
        }
    }
    return value.isEmpty() ? NotAvailable : value;
}

QString capForTextBox(const QString& value)
{
    if (value.size() <= kTextBoxLimitChars)
        return value;
    qsizetype end = kTextBoxLimitChars;
    // Never leave half of a surrogate pair at the end.
    if (value.at(end - 1).isHighSurrogate())
        --end;
    return value.left(end);
}

QString nextLineRead(const QStringList& lines, const QString& label, Occurrence which, bool trimLines)
{
    QString found;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString line = trimLines ? lines.at(i).trimmed() : lines.at(i);
        if (line != label)
            continue;
        found = lines.at(i + 1);
        if (found.isNull())
            found = QLatin1String("");
        if (which == Occurrence::First)
            break;
    }
    return found;
}

bool loadTextFile(const QString& path, LoadedText* loaded, QString* error, qint64 limitBytes)
{
    QByteArray bytes;
    if (!readWholeFile(path, &bytes, error, limitBytes, &loaded->truncated))
        return false;
    if (loaded->truncated) {
        const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
        if (utf16) {
            bytes.truncate(bytes.size() & ~qsizetype(1));
        } else {
            // Do not cut a UTF-8 character in two.
            qsizetype end = bytes.size();
            while (end > 0 && (static_cast<unsigned char>(bytes.at(end - 1)) & 0xC0) == 0x80)
                --end;
            if (end > 0 && static_cast<unsigned char>(bytes.at(end - 1)) >= 0xC0)
                bytes.truncate(end - 1);
        }
    }
    DecodedText decoded = decodeText(bytes);
    // NUL characters end a line in most text widgets and printers; show them as blanks.
    decoded.text.replace(QChar(0), QLatin1Char(' '));
    loaded->text = decoded.text;
    loaded->encoding = decoded.encoding;
    return true;
}

bool saveTextLines(const QString& path, const QStringList& lines, TextEncoding encoding, QString* error)
{
    QString text;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return writeFileAtomically(path, encodeText(text, encoding), error);
}

} // namespace Cinvara
