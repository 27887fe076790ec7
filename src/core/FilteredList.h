#pragma once

#include <QString>
#include <QStringList>

namespace Cinvara {

// A filtered list file: one info text's file name per line, each line ended by CR LF; an empty list
// is an empty file. Written as UTF-8 without a byte-order mark, replacing the file whole.
QByteArray filteredListBytes(const QStringList& entries);
bool writeFilteredList(const QString& path, const QStringList& entries, QString* error = nullptr);

// Reads the lines in file order: a byte-order mark decides the encoding, else UTF-8 when valid, else
// Windows-1252. A final line end makes no extra entry; an empty line elsewhere is an empty entry.
bool readFilteredList(const QString& path, QStringList* lines, QString* error = nullptr);

// The main window's reading of a list: for each line's title (the line without its last four
// characters), its poster entry when the folder's files hold that title's poster, then always its
// info-text entry.
QStringList offlineEntriesFromList(const QStringList& lines, const QStringList& filesInFolder);

} // namespace Cinvara
