#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Cinvara {

// The favourite trailers: "Favourites.lst" in the favourites folder, one entry per line, each line
// ended by CR LF. An entry is the title, 39 spaces, "=" and the YouTube ID; the title never holds an
// "=" of its own when the add dialog made the entry.
namespace Favourites {
inline const QString FileName = QStringLiteral("Favourites.lst");
// The spaces between a title and the "=" before its ID.
constexpr int TitleGap = 39;
// A list of thousands of trailers is some hundred kilobytes; anything far beyond is no list.
constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
} // namespace Favourites

// The favourites file of a folder, with a separator put between when the folder has none at its end.
QString favouritesFilePath(const QString& folder);

// The entry the add dialog makes: the title with every "=" removed, the gap, "=" and the ID.
QString favouriteEntry(const QString& title, const QString& id);
// The ID of an entry: what follows its last "=" (an ID never holds one); the whole line when it has none.
QString favouriteId(const QString& line);

// The manager's rename box for a line: the line without its last 51 characters (the gap, "=" and an
// 11-character ID), controls and blanks trimmed at both ends. A line of 50 characters or fewer is
// shown whole.
QString favouriteRenameText(const QString& line);
// What a rename keeps of the line: from its first "=" to its end, "=" included; empty without "=".
QString favouriteKeptPart(const QString& line);
// The line a rename makes: the new title as typed, the gap and the kept part.
QString renamedFavourite(const QString& title, const QString& keptPart);

// Alphabetical without regard to case; lines that compare equal keep their order.
QStringList sortedFavourites(QStringList lines);
// Puts line into an already sorted list, after the lines that compare equal to it.
void insertFavourite(QStringList* sortedLines, const QString& line);

// Reads the lines of a favourites file: a byte-order mark decides the encoding, else UTF-8 when valid,
// else Windows-1252. False (lines untouched) when the file is absent, no regular file, over the bound,
// unreadable or binary.
bool readFavourites(const QString& path, QStringList* lines, QString* error = nullptr);
// UTF-8 without a byte-order mark, each line ended by CR LF; an empty list is an empty file.
QByteArray favouritesBytes(const QStringList& lines);
// Replaces the file whole, or leaves it as it was and returns false with the reason.
bool writeFavourites(const QString& path, const QStringList& lines, QString* error = nullptr);

} // namespace Cinvara
