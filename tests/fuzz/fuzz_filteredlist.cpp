// Filtered list files: what the list creator writes, the reader must give back entry for entry.
//
// The input is cut at NUL bytes into entries (each read as UTF-8, invalid bytes as U+FFFD); entries holding a CR or LF
// cannot be one line of a list and are left out. An input whose first byte is 0x01 also keeps its first half of entries
// as the folder's files, for the main window's reading of a list.
//
// Properties:
//  - the list's bytes, read back as the reader reads any list file, give exactly the entries (an
//    empty list is an empty file; the final CR LF makes no extra entry; empty entries stay);
//  - the bytes are UTF-8, without a mark unless the first entry starts with U+FEFF (which would
//    otherwise be read as the mark), and every line ends with CR LF;
//  - offlineEntriesFromList() gives, for each line in order, the poster entry of its title when the
//    folder holds that title's poster, then the info-text entry of its title.

#include "FuzzCheck.h"

#include "Collection.h"
#include "FilteredList.h"
#include "TextCodec.h"

#include <QSet>
#include <QStringDecoder>

using namespace Cinvara;
using CinvaraFuzz::describe;

namespace {

void checkOfflineEntries(const QStringList& lines, const QStringList& files)
{
    const QStringList entries = offlineEntriesFromList(lines, files);
    QSet<QString> posterTitles;
    for (const QString& name : files) {
        if (entryKind(name) == EntryKind::Poster)
            posterTitles.insert(entryTitle(name));
    }
    qsizetype at = 0;
    for (const QString& line : lines) {
        const QString title = entryTitle(line);
        if (posterTitles.contains(title)) {
            FUZZ_CHECK(at < entries.size() && entries.at(at) == title + QStringLiteral(".jpg"),
                       "line " + describe(line) + ", entries " + describe(entries));
            ++at;
        }
        FUZZ_CHECK(at < entries.size() && entries.at(at) == title + QStringLiteral(".txt"),
                   "line " + describe(line) + ", entries " + describe(entries));
        ++at;
    }
    FUZZ_CHECK(at == entries.size(), "lines " + describe(lines) + ", entries " + describe(entries));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList entries;
    if (!bytes.isEmpty()) {
        for (const QByteArray& piece : bytes.split('\0')) {
            // A leading U+FEFF is kept: a file name may start with one like with any other character.
            QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
            const QString entry = utf8(piece);
            if (!entry.contains(QLatin1Char('\r')) && !entry.contains(QLatin1Char('\n')))
                entries.append(entry);
        }
    }

    const QByteArray listBytes = filteredListBytes(entries);
    FUZZ_CHECK(entries.isEmpty() == listBytes.isEmpty(), describe(entries));
    FUZZ_CHECK(listBytes.isEmpty() || listBytes.endsWith("\r\n"), describe(QString::fromUtf8(listBytes)));
    FUZZ_CHECK(listBytes.count("\r\n") == entries.size(), describe(entries));

    const DecodedText decoded = decodeText(listBytes);
    const QStringList lines = splitLines(decoded.text);
    FUZZ_CHECK(lines == entries, "entries " + describe(entries) + "\n  read back " + describe(lines));
    const bool leadingMark = !entries.isEmpty() && entries.first().startsWith(QChar(0xFEFF));
    FUZZ_CHECK(decoded.encoding == (leadingMark ? TextEncoding::Utf8Bom : TextEncoding::Utf8), describe(entries));

    // The folder's files: half of the entries when asked for, else the same names as the list's.
    QStringList files = entries;
    if (!bytes.isEmpty() && bytes.at(0) == '\x01')
        files = entries.mid(0, entries.size() / 2);
    // Give some titles a poster whatever the case of its extension.
    for (qsizetype i = 0; i < entries.size() && i < 8; i += 2)
        files.append(entryTitle(entries.at(i)) + (i % 4 == 0 ? QStringLiteral(".JPG") : QStringLiteral(".jpg")));
    checkOfflineEntries(entries, files);
    checkOfflineEntries(lines, QStringList());
    return 0;
}
