#include "FilteredList.h"

#include "AtomicFile.h"
#include "Collection.h"
#include "TextCodec.h"

#include <QFileInfo>
#include <QSet>

namespace Cinvara {

namespace {

// A list of a million titles is some tens of megabytes; anything far beyond is no list.
constexpr qint64 kMaxListBytes = 256 * 1024 * 1024;

} // namespace

QByteArray filteredListBytes(const QStringList& entries)
{
    QString text;
    for (const QString& entry : entries) {
        text += entry;
        text += QLatin1String("\r\n");
    }
    return encodeText(text, TextEncoding::Utf8);
}

bool writeFilteredList(const QString& path, const QStringList& entries, QString* error)
{
    return writeFileAtomically(path, filteredListBytes(entries), error);
}

bool readFilteredList(const QString& path, QStringList* lines, QString* error)
{
    QByteArray bytes;
    if (!readWholeFile(path, &bytes, error, kMaxListBytes))
        return false;
    *lines = splitLines(decodeText(bytes).text);
    return true;
}

QStringList offlineEntriesFromList(const QStringList& lines, const QStringList& filesInFolder)
{
    // A poster counts whatever the case of its extension letters.
    QSet<QString> posters;
    for (const QString& name : filesInFolder) {
        if (entryKind(name) == EntryKind::Poster)
            posters.insert(entryTitle(name));
    }
    QStringList entries;
    entries.reserve(lines.size() * 2);
    for (const QString& line : lines) {
        const QString title = entryTitle(line);
        if (posters.contains(title))
            entries.append(title + QStringLiteral(".jpg"));
        entries.append(title + QStringLiteral(".txt"));
    }
    return entries;
}

} // namespace Cinvara
