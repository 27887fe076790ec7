#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

namespace Cinvara {

// What a look through the collection folder can find that a user would want to fix.
enum class FindingKind {
    PosterWithoutText,
    TextWithoutPoster,
    Unreadable,
    EmptyRecord,
    BinaryRecord,
    RecordTooLarge,
    NotARecord,
    ReleasedNotADate,
    SameImdbId,
    SameNameButCase,
    HiddenName,
    ControlCharacters,
    NameTooLong,
    SpecialFile,
};

// One thing found: the file it is about (a name in the folder), the line that goes wrong (1-based, 0
// when none), a plain explanation, and the other files it concerns (the records sharing an IMDb ID,
// the names differing only in case).
struct Finding
{
    FindingKind kind = FindingKind::NotARecord;
    QString file;
    int line = 0;
    QString explanation;
    QStringList others;
};

struct CollectionScan
{
    QList<Finding> findings; // in the order of the kinds above, then by file name
    int records = 0; // info texts looked at
    int posters = 0;
    int files = 0; // every entry of the folder but subfolders
    QString problem; // the folder itself could not be read
};

// Looks at every file directly inside folder (subfolders are left alone). Records are read up to the
// size a text box loads (regular files only; pipes and devices are reported, never opened).
// Release dates are read in locale or in English, as the record editor reads them.
// progress, when given, is called after each file with the number looked at so far (a window keeps
// itself live there).
CollectionScan scanCollection(const QString& folder, const QLocale& locale = QLocale(),
                              const std::function<void(int)>& progress = {});

// Whether a record's lines keep the layout: title, empty line, then the eighteen blocks "LABEL / value
// / empty line" in their fixed order (an empty value line allowed; plot and notes may span lines or
// have none; empty lines after the notes allowed). False with the 1-based line where it first goes
// wrong and what is wrong there.
bool recordInLayout(const QStringList& lines, int* line, QString* what);

// The kind's name as the check window lists it ("Poster without info text").
QString findingKindName(FindingKind kind);
// Every kind, in order.
QList<FindingKind> allFindingKinds();
// Whether the kind is only worth knowing (nothing to fix).
bool isInformationOnly(FindingKind kind);

// The scan's counts in a sentence: "Nothing to fix: 2 files, 1 info text and 1 poster look right." or
// "3 findings in 6 files (3 info texts, 3 posters)."
QString scanSummary(const CollectionScan& scan);

// The scan as a plain text report, one finding per line after a heading.
QStringList scanReport(const QString& folder, const CollectionScan& scan, const QDateTime& when);

} // namespace Cinvara
