#include "Collection.h"

#include "TextCase.h"

#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace Cinvara {

namespace {

// The last four characters upper-cased, compared without building a new string.
bool endsWithUpper(const QString& name, const char (&suffix)[5])
{
    if (name.size() < 4)
        return false;
    const qsizetype start = name.size() - 4;
    for (int i = 0; i < 4; ++i) {
        char16_t c = name.at(start + i).unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - 32);
        if (c != char16_t(suffix[i]))
            return false;
    }
    return true;
}

bool containsIgnoringAsciiCase(const QString& haystack, const QString& needleUpper)
{
    if (needleUpper.isEmpty())
        return true;
    return asciiUpper(haystack).contains(needleUpper);
}

} // namespace

EntryKind entryKind(const QString& name)
{
    if (endsWithUpper(name, ".TXT"))
        return EntryKind::InfoText;
    if (endsWithUpper(name, ".JPG"))
        return EntryKind::Poster;
    return EntryKind::Other;
}

QString entryTitle(const QString& name)
{
    return name.left(qMax<qsizetype>(0, name.size() - 4));
}

QStringList fileNamesIn(const QString& folder)
{
    QStringList names;
    if (folder.isEmpty())
        return names;
    // Regular files only (links followed): a pipe or device named like a record would block or never
    // end when read. A name holding a line break cannot travel through a list file, one name a line.
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        // The iterator lets a link to a pipe through; the link's target decides.
        if (!it.fileInfo().isFile())
            continue;
        const QString name = it.fileName();
        if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
            continue;
        names.append(name);
    }
    return names;
}

void sortAsFolderListing(QStringList& names)
{
    // Sort on keys made once, not on every comparison: a collection can hold a hundred thousand files.
    std::vector<std::pair<QString, QString>> keyed;
    keyed.reserve(names.size());
    for (QString& name : names)
        keyed.emplace_back(asciiUpper(name), std::move(name));
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    for (auto& [key, name] : keyed)
        names.append(std::move(name));
}

QStringList entriesOfKinds(const QStringList& entries, ListedKinds kinds)
{
    QStringList kept;
    kept.reserve(entries.size());
    for (const QString& name : entries) {
        const EntryKind kind = entryKind(name);
        if (kind == EntryKind::InfoText || (kind == EntryKind::Poster && kinds == ListedKinds::InfoTextsAndPosters))
            kept.append(name);
    }
    return kept;
}

QStringList listCollection(const QString& folder, ListedKinds kinds, EntryForm form)
{
    QStringList entries = entriesOfKinds(fileNamesIn(folder), kinds);
    sortAsFolderListing(entries);
    if (form == EntryForm::Title) {
        for (QString& entry : entries)
            entry = entryTitle(entry);
    }
    return entries;
}

CollectionCount countEntries(const QStringList& entries)
{
    CollectionCount count;
    for (const QString& entry : entries) {
        switch (entryKind(entry)) {
        case EntryKind::InfoText:
            ++count.infoTexts;
            break;
        case EntryKind::Poster:
            ++count.posters;
            break;
        case EntryKind::Other:
            break;
        }
    }
    return count;
}

QString collectionCountText(const CollectionCount& count)
{
    return QStringLiteral("Collection count: %1 Text Info and %2 Poster").arg(count.infoTexts).arg(count.posters);
}

QString collectionPath(const QString& folder, const QString& fileName)
{
    // A folder given with its trailing separator gets no second one.
    if (folder.endsWith(QLatin1Char('/')))
        return folder + fileName;
    return folder + QLatin1Char('/') + fileName;
}

QString recordFilePath(const QString& folder, const QString& title, const QString& extension)
{
    const QString lower = asciiLower(extension);
    const QString preferred = collectionPath(folder, title + QLatin1Char('.') + lower);
    if (QFileInfo::exists(preferred) || lower.size() > 8)
        return preferred;
    // Every other spelling of the extension's letters, upper-case ones first.
    const int n = int(lower.size());
    for (int mask = (1 << n) - 1; mask > 0; --mask) {
        QString variant = lower;
        for (int i = 0; i < n; ++i) {
            if (mask & (1 << i))
                variant[i] = variant.at(i).toUpper();
        }
        const QString path = collectionPath(folder, title + QLatin1Char('.') + variant);
        if (QFileInfo::exists(path))
            return path;
    }
    return preferred;
}

namespace {

// The order recordFilePath tries the spellings of an extension in: all lower case first, then the
// upper-case letters as a bit mask from the highest down. A larger rank wins.
int spellingRank(const QString& extension)
{
    int mask = 0;
    for (int i = 0; i < int(extension.size()) && i < 8; ++i) {
        if (extension.at(i).unicode() >= 'A' && extension.at(i).unicode() <= 'Z')
            mask |= 1 << i;
    }
    return mask == 0 ? std::numeric_limits<int>::max() : mask;
}

} // namespace

RecordFiles::RecordFiles(const QString& folder)
    : m_folder(folder)
{
    const QStringList names = fileNamesIn(folder);
    m_files.reserve(names.size());
    for (const QString& name : names) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot < 0)
            continue;
        const QString extension = name.mid(dot + 1);
        const QString key = name.left(dot + 1) + asciiLower(extension);
        const int rank = spellingRank(extension);
        auto it = m_files.find(key);
        if (it == m_files.end())
            m_files.insert(key, qMakePair(name, rank));
        else if (rank > it->second)
            *it = qMakePair(name, rank);
    }
}

QString RecordFiles::path(const QString& title, const QString& extension) const
{
    const QString lower = asciiLower(extension);
    const auto it = m_files.constFind(title + QLatin1Char('.') + lower);
    return collectionPath(m_folder, it == m_files.cend() ? title + QLatin1Char('.') + lower : it->first);
}

int prefixLookup(const QStringList& entries, const QString& text)
{
    if (text.size() > 128)
        return kPrefixTooLong;
    const QString prefix = asciiUpper(text);
    auto starts = [&](int i) {
        const QString& entry = entries.at(i);
        return entry.size() >= prefix.size() && asciiUpper(entry.left(prefix.size())) == prefix;
    };
    for (int i = 1; i < entries.size(); ++i) {
        if (starts(i))
            return i;
    }
    if (!entries.isEmpty() && starts(0))
        return 0;
    return -1;
}

int findEntryIgnoringCase(const QStringList& entries, const QString& key, int start)
{
    for (int i = qMax(0, start); i < entries.size(); ++i) {
        if (equalsIgnoreAsciiCase(entries.at(i), key))
            return i;
    }
    return -1;
}

int findEntryContaining(const QStringList& entries, const QString& text, int start)
{
    const QString needle = asciiUpper(text);
    for (int i = qMax(0, start); i < entries.size(); ++i) {
        if (containsIgnoringAsciiCase(entries.at(i), needle))
            return i;
    }
    return -1;
}

} // namespace Cinvara
