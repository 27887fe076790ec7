#pragma once

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace Cinvara {

// A record as the record editor holds it: one text per labelled field, the release date as text, and
// the plot and notes as lines.
struct InfoRecord
{
    QString title;
    QHash<QString, QString> values; // by label, for the single-line fields other than RELEASED
    QString released;
    QStringList plotLines;
    QStringList notesLines;
};

// The editor's file: title, empty line, then every block in file order. An empty single-line value
// is written "N/A"; an empty plot gives no value line; empty notes are written "N/A". Values are
// written as given (the editor trims them first).
QStringList editorRecordLines(const InfoRecord& record);

// The editor's date text: two-digit day, the month's abbreviated name in locale, four-digit year
// ("06 Dec 2015" in English).
QString formatReleaseDate(const QDate& date, const QLocale& locale = QLocale());
// Reads a release date written as day, abbreviated month and year in locale or in English (as the
// lookup service writes it); an invalid date when it is not one.
QDate parseReleaseDate(const QString& text, const QLocale& locale = QLocale());

// The name a record is saved under: the title cleaned of the characters file names cannot hold and of
// leading dots, so no title can reach outside the collection folder; "No_Name" when nothing is left.
QString recordFileBaseName(const QString& title);

} // namespace Cinvara
