/*
 * Checks an info text's lines against the list creator's genre and search filters with an
 * ASCII-only case fold, and gives the genre choices and the page count of a printed list. Both
 * criteria use containsUpper, which folds only the line, so the genre and the query must already
 * be upper-case.
 */
#include "ListFilters.h"

#include "TextCase.h"

namespace Cinvara {

namespace {

// Holds needle (already upper-case) anywhere in line once line is upper-cased, without building a
// new string for each line: a filter pass reads every line of every record.
bool containsUpper(const QString& line, const QString& needle)
{
    const qsizetype n = needle.size();
    if (n == 0 || line.size() < n)
        return false;
    const QChar* h = line.constData();
    const QChar* w = needle.constData();
    // Only a-z are folded; other letters, such as é, are compared as they are, so the match
    // ignores case for ASCII only.
    auto upper = [](char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; };
    // Each start position is tried in turn, up to (line length − n + 1) × n comparisons; "Sci-Fi,
    // Drama" holds "DRAMA" at offset 8.
    for (qsizetype i = 0; i + n <= line.size(); ++i) {
        qsizetype j = 0;
        while (j < n && upper(h[i + j].unicode()) == w[j].unicode())
            ++j;
        if (j == n)
            return true;
    }
    return false;
}

} // namespace

const QStringList& genreItems()
{
    static const QStringList items{
        QStringLiteral("ANY GENRE"), QStringLiteral("ACTION"),      QStringLiteral("ADVENTURE"),
        QStringLiteral("ANIMATION"), QStringLiteral("BIOGRAPHY"),   QStringLiteral("COMEDY"),
        QStringLiteral("CRIME"),     QStringLiteral("DOCUMENTARY"), QStringLiteral("DRAMA"),
        QStringLiteral("FAMILY"),    QStringLiteral("FANTASY"),     QStringLiteral("FILM-NOIR"),
        QStringLiteral("HISTORY"),   QStringLiteral("HORROR"),      QStringLiteral("MUSIC"),
        QStringLiteral("MUSICAL"),   QStringLiteral("MYSTERY"),     QStringLiteral("ROMANCE"),
        QStringLiteral("SCI-FI"),    QStringLiteral("SPORT"),       QStringLiteral("THRILLER"),
        QStringLiteral("WAR"),       QStringLiteral("WESTERN"),
    };
    return items;
}

Criterion genreCriterion(const QStringList& lines, const QString& genre)
{
    const QString label = QStringLiteral("GENRE");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (trimBlanks(lines.at(i)) != label)
            continue;
        if (i + 1 >= lines.size())
            return Criterion::Unreadable;
        // A GENRE value that does not match does not end the search; a later GENRE line can still
        // meet the genre.
        if (containsUpper(lines.at(i + 1), genre))
            return Criterion::Met;
    }
    return Criterion::NotMet;
}

QString searchQuery(const QString& typed)
{
    return trimBlanks(asciiUpper(typed));
}

Criterion searchCriterion(const QStringList& lines, const QString& query)
{
    // An empty query never matches, because containsUpper returns false when the needle is empty.
    for (const QString& line : lines) {
        if (containsUpper(line, query))
            return Criterion::Met;
    }
    return Criterion::NotMet;
}

int printedListPages(int entries)
{
    // Integer division: 80 entries give 1 page, 81 give 2 and 162 give 3.
    return entries / 81 + 1;
}

} // namespace Cinvara
