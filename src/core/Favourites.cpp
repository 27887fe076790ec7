/*
 * Builds, splits, sorts, reads and writes favourite-trailer lines. favouriteEntry makes a line,
 * favouriteId takes its ID back, and favouriteRenameText with favouriteKeptPart split it for a
 * rename that renamedFavourite joins again. Sorting and insertion share one case-insensitive
 * comparison, so insertFavourite keeps a list from sortedFavourites in order.
 */
#include "Favourites.h"

#include "AtomicFile.h"
#include "Settings.h"
#include "TextCodec.h"

#include <algorithm>

namespace Cinvara {

namespace {

const QChar kIdMark = QLatin1Char('=');

// What the rename box hides at a line's end: the gap, "=" and an 11-character ID.
constexpr qsizetype kHiddenTail = Favourites::TitleGap + 1 + 11;

bool lessIgnoringCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// Trims what the user cannot see: every character up to the space, at both ends.
QString trimControlsAndBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    // Code points up to 32 are the space and the C0 controls.
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

} // namespace

QString favouritesFilePath(const QString& folder)
{
    return withTrailingSeparator(folder) + Favourites::FileName;
}

QString favouriteEntry(const QString& title, const QString& id)
{
    QString plain = title;
    // With its own "=" removed, the title leaves the ID mark as the only "=", so the first and the
    // last "=" are the same.
    plain.remove(kIdMark);
    return plain + QString(Favourites::TitleGap, QLatin1Char(' ')) + kIdMark + id;
}

QString favouriteId(const QString& line)
{
    const qsizetype mark = line.lastIndexOf(kIdMark);
    return mark < 0 ? line : line.mid(mark + 1);
}

QString favouriteRenameText(const QString& line)
{
    QString title = line;
    // A 60-character line keeps 9 characters. A 51-character line keeps none and gives an empty
    // title.
    if (line.size() > kHiddenTail - 1) {
        qsizetype kept = line.size() - kHiddenTail;
        // A character outside the basic plane is never cut in half.
        if (kept > 0 && line.at(kept - 1).isHighSurrogate())
            --kept;
        title.truncate(kept);
    }
    return trimControlsAndBlanks(title);
}

QString favouriteKeptPart(const QString& line)
{
    const qsizetype mark = line.indexOf(kIdMark);
    return mark < 0 ? QString() : line.mid(mark);
}

QString renamedFavourite(const QString& title, const QString& keptPart)
{
    return title + QString(Favourites::TitleGap, QLatin1Char(' ')) + keptPart;
}

QStringList sortedFavourites(QStringList lines)
{
    // A stable sort keeps lines that compare equal in their order.
    std::stable_sort(lines.begin(), lines.end(), lessIgnoringCase);
    return lines;
}

void insertFavourite(QStringList* sortedLines, const QString& line)
{
    // upper_bound puts the line after its equals, the same place stable_sort gives a line appended
    // last.
    const auto at = std::upper_bound(sortedLines->begin(), sortedLines->end(), line, lessIgnoringCase);
    sortedLines->insert(at, line);
}

bool readFavourites(const QString& path, QStringList* lines, QString* error)
{
    QByteArray bytes;
    if (!readWholeFile(path, &bytes, error, Favourites::MaxFileBytes))
        return false;
    // Binary content is rejected before any decoding, and lines stays untouched.
    if (looksBinary(bytes)) {
        if (error)
            *error = QStringLiteral("%1 is no text file.").arg(path);
        return false;
    }
    *lines = splitLines(decodeText(bytes).text);
    return true;
}

QByteArray favouritesBytes(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        // Every line, the last included, ends with CR LF.
        text += QLatin1String("\r\n");
    }
    return encodeText(text, TextEncoding::Utf8);
}

bool writeFavourites(const QString& path, const QStringList& lines, QString* error)
{
    return writeFileAtomically(path, favouritesBytes(lines), error);
}

} // namespace Cinvara
