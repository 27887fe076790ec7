#include "InfoRecord.h"

#include "FileNames.h"
#include "InfoText.h"

namespace Cinvara {

QString trimValue(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && text.at(e - 1).unicode() <= 0x20)
        --e;
    return text.mid(b, e - b);
}

QStringList editorRecordLines(const InfoRecord& record)
{
    QStringList lines{record.title, QString()};
    for (const InfoField& field : infoFields()) {
        lines << field.label;
        if (field.label == InfoLabel::Plot) {
            lines << record.plotLines;
        } else {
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
    const QString t = trimValue(text);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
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
    QString name = cleanFileName(title);
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    name = trimValue(name);
    return name.isEmpty() ? QStringLiteral("No_Name") : name;
}

} // namespace Cinvara
