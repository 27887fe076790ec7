#pragma once

#include <QString>
#include <QStringList>

namespace Cinvara {

// The list creator's filters: what a record's lines must hold to stay in the list.

// The genres offered by the list creator, "ANY GENRE" (no filter) first.
const QStringList& genreItems();

enum class Criterion { Met, NotMet, Unreadable };

// A line that is exactly "GENRE" once blanks and control characters are trimmed, followed by a
// line that holds genre (upper-case) anywhere once upper-cased (ASCII only). The first such pair
// decides; a "GENRE" line with no line after it makes the record unreadable.
Criterion genreCriterion(const QStringList& lines, const QString& genre);

// The query as typed, upper-cased (ASCII only) and trimmed of blanks and control characters.
QString searchQuery(const QString& typed);
// A line of the record, upper-cased, holds query anywhere; an empty query matches nothing.
Criterion searchCriterion(const QStringList& lines, const QString& query);

// Pages of a printed list: 81 titles to a page, and always one more page than whole pages fill.
int printedListPages(int entries);

} // namespace Cinvara
