#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace Cinvara {

// The rules of restoring files from a ZIP archive into the collection folder that need neither a
// widget nor the archive itself: which entries may come back and under what name, the limits that
// keep a damaged or hostile archive from filling the disk, what to do when a name is taken, and the
// words of the question and of the report.

// The uncompressed data of one restore, all ticked entries together, is at most this much.
constexpr quint64 kRestoreTotalLimit = quint64(1) << 30;
// An entry expanding to more than this many times its compressed size is taken for a zip bomb...
constexpr quint64 kRestoreRatioLimit = 100;
// ...once it is larger than this: a short text of blanks and line breaks shrinks that well, harmlessly.
constexpr quint64 kRestoreRatioFloor = quint64(1) << 20;

// What becomes of one entry of an archive.
struct RestoreVerdict
{
    enum Kind { Restore, Folder, Refused };
    Kind kind = Refused;
    QString fileName; // Restore: the name it takes in the collection folder
    QString reason; // Refused: why, to follow the entry's name in the report
};

// By the entry's name as stored. Refused: an empty name, a control character, a backslash, an
// absolute path, a drive ("C:"), a ".." component, and a file name that is "." or "..", starts with a
// dot (a hidden file would not show in the collection) or is too long. Otherwise a name ending in "/"
// is a folder, which is not restored, and any other comes back under its last component, since the
// collection is one flat folder: "Movies/Heat.txt" is restored as "Heat.txt".
RestoreVerdict restoreVerdictForName(const QString& entryName);

// Why an entry of these declared sizes is refused as a likely zip bomb, or nothing.
QString restoreSizeProblem(quint64 size, quint64 compressedSize);

// The name first, then the sizes.
RestoreVerdict restoreVerdict(const QString& entryName, quint64 size, quint64 compressedSize);

// Why the entries of these declared sizes are refused as one restore, or nothing: together they
// must stay within kRestoreTotalLimit.
QString restoreTotalProblem(const QList<quint64>& sizes);

// The names of a folder as the collection matches them, without regard to case.
class CaseBlindNames
{
public:
    CaseBlindNames() = default;
    explicit CaseBlindNames(const QStringList& names);

    void add(const QString& name);
    // The name in the folder that matches name ignoring case, or an empty string.
    QString match(const QString& name) const;
    bool contains(const QString& name) const { return !match(name).isEmpty(); }
    // A second copy's name: "Title (2).txt", "Title (3).txt", ... (the number before the extension,
    // at the end of a name without one), the first that matches no name here. The title is cut, on
    // a character boundary, where the result would be too long for a file name.
    QString keepBothName(const QString& fileName) const;

private:
    QHash<QString, QString> m_names; // case-folded -> as the folder spells it
};

// The answers offered when a restored file's name is taken, in the order of
// conflictAnswerOptions(); the last three stand for every later conflict of the same restore.
enum class ConflictAnswer { Replace, KeepBoth, Skip, ReplaceAll, KeepBothAll, SkipAll };
QStringList conflictAnswerOptions();
// "<name> is already in your collection. What should be done with the file from the backup?"
QString conflictQuestion(const QString& fileName);

// What is done with one file whose name is taken.
enum class ConflictAction { Replace, KeepBoth, Skip };

// The conflicts of one restore, decided one after the other: an "all" answer decides every later one.
class ConflictPolicy
{
public:
    // True with the action when an earlier "all" answer decides it without asking.
    bool decided(ConflictAction* action) const;
    // The action for the index the question returned (-1 when the box was closed, counted as Skip);
    // an "all" answer is kept for the conflicts after it.
    ConflictAction answer(int index);

private:
    bool m_all = false;
    ConflictAction m_action = ConflictAction::Skip;
};

// What a restore did: each ticked entry counts exactly once, as restored under its own name (a new
// file), replaced, kept beside the file of its name, skipped or refused; the entries the archive
// holds that could not be ticked count as refused too. Refused entries are listed as "name: reason".
struct RestoreReport
{
    int restored = 0;
    int replaced = 0;
    int keptBoth = 0;
    int skipped = 0;
    QStringList refused;
};
// "Restored: N. Replaced: N. Kept both: N. Skipped: N. Refused: N." and a line per refused entry.
QString restoreReportText(const RestoreReport& report);

} // namespace Cinvara
