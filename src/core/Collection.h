#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Cinvara {

// A collection entry is a file name in the collection folder; its kind is decided by its last four
// characters, upper-cased (ASCII only): ".TXT" is an info text, ".JPG" a poster.
enum class EntryKind { InfoText, Poster, Other };
EntryKind entryKind(const QString& name);

// The title of an entry: its name without the last four characters (empty for four or fewer).
QString entryTitle(const QString& name);

enum class ListedKinds { InfoTextsOnly, InfoTextsAndPosters };
enum class EntryForm { FileName, Title };

// The one listing every window uses: the files directly inside folder (no subfolders) whose kind is
// kept, as file names or titles, sorted by name without regard to ASCII case as NTFS lists them, so
// a title's poster entry comes just before its info text. An empty, absent or unreadable folder
// gives an empty list.
QStringList listCollection(const QString& folder, ListedKinds kinds, EntryForm form = EntryForm::FileName);

// The entries of a listing that are of the kinds kept, in the listing's order.
QStringList entriesOfKinds(const QStringList& entries, ListedKinds kinds);

// Names of the regular files directly inside folder, unsorted (for existence checks of many names at
// once). Pipes, devices, sockets, broken links and names holding a line break are left out.
QStringList fileNamesIn(const QString& folder);

// Sorts names in place as NTFS orders them: by their ASCII-upper-cased text, then exactly.
void sortAsFolderListing(QStringList& names);

struct CollectionCount
{
    qsizetype infoTexts = 0;
    qsizetype posters = 0;
};
CollectionCount countEntries(const QStringList& entries);
// "Collection count: T Text Info and P Poster"
QString collectionCountText(const CollectionCount& count);

// The file of a title in the folder: folder + "/" + name (one separator, whatever the folder ends with).
QString collectionPath(const QString& folder, const QString& fileName);

// The path of a title's file with extension "txt" or "jpg": the lower-case name when it exists, else
// the first existing name whose extension differs only in ASCII case ("Heat.JPG"), since a folder
// made on a case-blind system may hold either; the lower-case path when none exists.
QString recordFilePath(const QString& folder, const QString& title, const QString& extension);

// recordFilePath for many titles of one folder: the folder is listed once, and each lookup is made in
// memory instead of by asking the file system for every spelling.
class RecordFiles
{
public:
    explicit RecordFiles(const QString& folder);
    // As recordFilePath(folder, title, extension) gives it for the folder as it was listed.
    QString path(const QString& title, const QString& extension) const;

private:
    QString m_folder;
    // A title and lower-case extension to the name of its file, with the rank of that spelling.
    QHash<QString, QPair<QString, int>> m_files;
};

// Prefix lookup of the search box: the first entry starting with text (ASCII case ignored), trying
// the second entry to the last, then the first. -1 when none does; kPrefixTooLong when the text holds
// more than 128 characters (then nothing is to change).
constexpr int kPrefixTooLong = -2;
int prefixLookup(const QStringList& entries, const QString& text);

// Index of the first entry equal to key ignoring ASCII case, from start on; -1 when none.
int findEntryIgnoringCase(const QStringList& entries, const QString& key, int start = 0);
// Index of the next entry containing text ignoring ASCII case, from start on; -1 when none.
int findEntryContaining(const QStringList& entries, const QString& text, int start = 0);

} // namespace Cinvara
