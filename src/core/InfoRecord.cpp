/*
 * Turns an editor record into the lines of its info text, formats and parses the editor's
 * release-date text, and gives the base name a record is saved under. The line builder walks
 * infoFields in table order, so the block order in the file follows that table, and it adds the
 * ANY notes block last.
 */
#include "InfoRecord.h"

#include "FileNames.h"
#include "InfoText.h"
#include "TextCase.h"

namespace Cinvara {

QStringList editorRecordLines(const InfoRecord& record)
{
    QStringList lines{record.title, QString()};
    for (const InfoField& field : infoFields()) {
        lines << field.label;
        if (field.label == InfoLabel::Plot) {
            lines << record.plotLines;
        } else {
            // RELEASED is read from its own member and not from the values map, so a RELEASED
            // entry in values is never written.
            const QString value =
                field.label == InfoLabel::Released ? record.released : record.values.value(field.label);
            lines << (value.isEmpty() ? NotAvailable : value);
        }
        lines << QString();
    }
    lines << InfoLabel::Any;
    lines << (record.notesLines.isEmpty() ? QStringList{NotAvailable} : record.notesLines);
    lines << QString();
    return lines;
}

QString formatReleaseDate(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, QStringLiteral("dd MMM yyyy"));
}

QDate parseReleaseDate(const QString& text, const QLocale& locale)
{
    const QString t = trimBlanks(text);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Tries the given locale first, then US English, each with the one-digit-day form before the
    // two-digit one; the first valid date returned wins.
    for (const QLocale& l : {locale, english}) {
        for (const QString& format : {QStringLiteral("d MMM yyyy"), QStringLiteral("dd MMM yyyy")}) {
            const QDate date = l.toDate(t, format);
            if (date.isValid())
                return date;
        }
    }
    return QDate();
}

QString recordFileBaseName(const QString& title)
{
    const QString name = cleanFileName(title);
    return name.isEmpty() ? QStringLiteral("No_Name") : name;
}

} // namespace Cinvara
