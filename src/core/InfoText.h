#pragma once

#include "TextCodec.h"

#include <QString>
#include <QStringList>

namespace Cinvara {

// The record format: one text file per title. Line 1 is the title, line 2 is empty, then eighteen
// blocks "LABEL / value line(s) / empty line" in a fixed order, the last one "ANY" for the notes.
namespace InfoLabel {
inline const QString Type = QStringLiteral("TYPE");
inline const QString Year = QStringLiteral("YEAR");
inline const QString Genre = QStringLiteral("GENRE");
inline const QString Rated = QStringLiteral("RATED");
inline const QString Released = QStringLiteral("RELEASED");
inline const QString Runtime = QStringLiteral("RUNTIME");
inline const QString Director = QStringLiteral("DIRECTOR");
inline const QString Writer = QStringLiteral("WRITER");
inline const QString Actors = QStringLiteral("ACTORS");
inline const QString Language = QStringLiteral("LANGUAGE");
inline const QString Country = QStringLiteral("COUNTRY");
inline const QString Awards = QStringLiteral("AWARDS");
inline const QString Metascore = QStringLiteral("METASCORE");
inline const QString ImdbRating = QStringLiteral("IMDB RATING");
inline const QString ImdbVotes = QStringLiteral("IMDB VOTES");
inline const QString ImdbId = QStringLiteral("IMDB ID");
inline const QString Plot = QStringLiteral("PLOT");
inline const QString Any = QStringLiteral("ANY");
} // namespace InfoLabel

// The value of a field without one.
inline const QString NotAvailable = QStringLiteral("N/A");

// A labelled field and the key of the lookup service's answer that fills it.
struct InfoField
{
    QString label;
    QString serviceKey;
};

// The seventeen labelled fields in file order, TYPE to PLOT ("ANY" follows them).
const QList<InfoField>& infoFields();

// The title: the first line, or empty.
QString infoTitle(const QStringList& lines);

// Block read: for every line equal to label (exact, untrimmed), the lines after it up to the first
// empty line, all joined without separator, in file order; "N/A" when that gives nothing. The value
// never holds more characters than the lines themselves (see the note in the code).
QString blockRead(const QStringList& lines, const QString& label);

enum class Occurrence { First, Last };
// Next-line read: the single line after the label line (first or last occurrence); a null string
// when the label is absent or is the last line. trimLines compares labels after trimming.
QString nextLineRead(const QStringList& lines, const QString& label, Occurrence which, bool trimLines = false);

// A text file as loaded into a text box: its lines, the encoding to write it back with, and whether
// it was cut at the size a text box keeps usable.
struct LoadedText
{
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    bool truncated = false;
};

// Text boxes load at most this much; a longer file is cut and says so.
constexpr qint64 kTextBoxLimitBytes = 4 * 1024 * 1024;
// No single value put into a text box is longer than this; the box's layout stays usable.
constexpr qsizetype kTextBoxLimitChars = 4 * 1024 * 1024;

// A value cut to kTextBoxLimitChars (on a character boundary) for showing in a text box.
QString capForTextBox(const QString& value);

bool loadTextFile(const QString& path, LoadedText* loaded, QString* error, qint64 limitBytes = kTextBoxLimitBytes);

// Writes lines, each ended by CR LF, in the given encoding, replacing the file whole or not at all.
bool saveTextLines(const QString& path, const QStringList& lines, TextEncoding encoding, QString* error);

} // namespace Cinvara
