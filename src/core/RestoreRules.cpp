/*
 * Decides, from an archive entry's name and declared sizes, whether the entry is restored and
 * under what name, and whether a whole restore stays within the size limit. restoreVerdict runs
 * the name checks first and the ratio check only on names that pass. CaseBlindNames maps
 * case-folded names to the folder's spelling for match and keepBothName. ConflictPolicy carries an
 * "all" answer across the conflicts of one restore, and restoreReportText sums up the counts.
 */
#include "RestoreRules.h"

#include "FileNames.h"

namespace Cinvara {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// "C:" at the start of a component: on the systems with drives it leaves the folder.
bool startsWithDrive(const QString& component)
{
    // This is checked on every component, so "Films/C:x.txt" is refused as well as "C:x.txt".
    return component.size() >= 2 && isAsciiLetter(component.at(0)) && component.at(1) == QLatin1Char(':');
}

RestoreVerdict refused(const QString& reason)
{
    RestoreVerdict verdict;
    verdict.kind = RestoreVerdict::Refused;
    verdict.reason = reason;
    return verdict;
}

// The name cut to at most maxBytes of UTF-8, never within a character (nor a surrogate pair).
QString cutToBytes(const QString& text, int maxBytes)
{
    QString cut = text;
    // The text is re-encoded on each pass. One UTF-16 unit is chopped, then a high surrogate left
    // dangling, so a pair always goes as a whole. For example, "Aé" with maxBytes 2 becomes "A",
    // because é takes two bytes.
    while (!cut.isEmpty() && cut.toUtf8().size() > maxBytes) {
        cut.chop(1);
        if (!cut.isEmpty() && cut.back().isHighSurrogate())
            cut.chop(1);
    }
    return cut;
}

} // namespace

RestoreVerdict restoreVerdictForName(const QString& entryName)
{
    if (entryName.isEmpty())
        return refused(QStringLiteral("it has no name"));
    // The control-character test covers the whole name, every component included, before any other
    // rule.
    for (const QChar c : entryName) {
        if (c.category() == QChar::Other_Control)
            return refused(QStringLiteral("its name holds a control character"));
    }
    if (entryName.contains(QLatin1Char('\\')))
        return refused(QStringLiteral("its name holds a backslash"));
    if (entryName.startsWith(QLatin1Char('/')))
        return refused(QStringLiteral("its name is an absolute path"));
    const QStringList components = entryName.split(QLatin1Char('/'));
    for (const QString& component : components) {
        if (startsWithDrive(component))
            return refused(QStringLiteral("its name holds a drive"));
        if (component == QLatin1String(".."))
            return refused(QStringLiteral("its name leads out of the folder (\"..\")"));
    }
    // The folder test comes after the component loop, so a folder name holding ".." or a drive is
    // still refused.
    if (entryName.endsWith(QLatin1Char('/'))) {
        RestoreVerdict verdict;
        verdict.kind = RestoreVerdict::Folder;
        return verdict;
    }
    // ".." is already refused by the component loop, so "." is the only dot-only name left to test
    // here.
    const QString fileName = components.constLast();
    if (fileName == QLatin1String("."))
        return refused(QStringLiteral("its name is not a file name"));
    if (fileName.startsWith(QLatin1Char('.')))
        return refused(QStringLiteral("it would be a hidden file"));
    // The limit counts UTF-8 bytes, not characters, so a name of accented letters reaches it
    // sooner.
    if (fileName.toUtf8().size() > kMaxFileNameBytes)
        return refused(QStringLiteral("its name is too long for a file name"));
    RestoreVerdict verdict;
    verdict.kind = RestoreVerdict::Restore;
    verdict.fileName = fileName;
    return verdict;
}

QString restoreSizeProblem(quint64 size, quint64 compressedSize)
{
    // Entries up to 1 MiB pass whatever their ratio. Above that, 2,000,001 bytes over 20,000 gives
    // quotient 100 with remainder 1 and is refused, while 2,000,000 over 20,000 is exactly 100 and
    // passes.
    if (size <= kRestoreRatioFloor)
        return {};
    // size / compressed > limit, without dividing by zero or overflowing.
    if (compressedSize == 0 || size / compressedSize > kRestoreRatioLimit ||
        (size / compressedSize == kRestoreRatioLimit && size % compressedSize != 0))
        return QStringLiteral("it expands to more than %1 times its compressed size (likely a zip bomb)")
            .arg(kRestoreRatioLimit);
    return {};
}

RestoreVerdict restoreVerdict(const QString& entryName, quint64 size, quint64 compressedSize)
{
    RestoreVerdict verdict = restoreVerdictForName(entryName);
    if (verdict.kind != RestoreVerdict::Restore)
        return verdict;
    const QString problem = restoreSizeProblem(size, compressedSize);
    return problem.isEmpty() ? verdict : refused(problem);
}

QString restoreTotalProblem(const QList<quint64>& sizes)
{
    quint64 total = 0;
    // Testing against kRestoreTotalLimit - total keeps the sum from wrapping. A total that reaches
    // exactly the limit still passes.
    for (const quint64 size : sizes) {
        // Added with care: declared sizes come from the archive and may be anything.
        if (size > kRestoreTotalLimit - total)
            return QStringLiteral("the ticked files hold more than %1 MiB together, more than a restore takes")
                .arg(kRestoreTotalLimit >> 20);
        total += size;
    }
    return {};
}

CaseBlindNames::CaseBlindNames(const QStringList& names)
{
    m_names.reserve(names.size());
    for (const QString& name : names)
        add(name);
}

void CaseBlindNames::add(const QString& name)
{
    // QHash::insert replaces, so a later name with the same folded form overrides the earlier
    // spelling.
    m_names.insert(name.toCaseFolded(), name);
}

QString CaseBlindNames::match(const QString& name) const
{
    // value() returns an empty QString for an absent key, which is what contains() relies on.
    return m_names.value(name.toCaseFolded());
}

QString CaseBlindNames::keepBothName(const QString& fileName) const
{
    // dot > 0 keeps a leading dot with the title, so ".txt" has no extension and gives ".txt (2)".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString title = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    for (int number = 2;; ++number) {
        const QString tail = QStringLiteral(" (%1)").arg(number) + extension;
        // For "Heat.txt" the tail is " (2).txt". The title is cut to kMaxFileNameBytes minus the
        // tail's bytes, so the candidate never exceeds the byte limit.
        const QString candidate = cutToBytes(title, kMaxFileNameBytes - int(tail.toUtf8().size())) + tail;
        if (!contains(candidate))
            return candidate;
    }
}

QStringList conflictAnswerOptions()
{
    return {QStringLiteral("Replace"),     QStringLiteral("Keep both"),         QStringLiteral("Skip"),
            QStringLiteral("Replace all"), QStringLiteral("Keep both for all"), QStringLiteral("Skip all")};
}

QString conflictQuestion(const QString& fileName)
{
    return fileName +
        QStringLiteral(" is already in your collection. What should be done with the file from the backup?");
}

bool ConflictPolicy::decided(ConflictAction* action) const
{
    // action is written only when an "all" answer was given; otherwise it is left untouched.
    if (m_all)
        *action = m_action;
    return m_all;
}

ConflictAction ConflictPolicy::answer(int index)
{
    // A closed box (-1), or any index outside the six answers, reaches the default and gives Skip
    // without setting m_all.
    switch (static_cast<ConflictAnswer>(index)) {
    case ConflictAnswer::Replace:
        return ConflictAction::Replace;
    case ConflictAnswer::KeepBoth:
        return ConflictAction::KeepBoth;
    case ConflictAnswer::Skip:
        return ConflictAction::Skip;
    case ConflictAnswer::ReplaceAll:
        m_action = ConflictAction::Replace;
        break;
    case ConflictAnswer::KeepBothAll:
        m_action = ConflictAction::KeepBoth;
        break;
    case ConflictAnswer::SkipAll:
        m_action = ConflictAction::Skip;
        break;
    default: // the box closed
        return ConflictAction::Skip;
    }
    // Only the three "all" answers get here. They set m_all, so decided() answers every later
    // conflict of this restore.
    m_all = true;
    return m_action;
}

QString restoreReportText(const RestoreReport& report)
{
    // The refused count is the number of report lines, which are then appended one per line.
    QString text = QStringLiteral("Restored: %1. Replaced: %2. Kept both: %3. Skipped: %4. Refused: %5.")
                       .arg(report.restored)
                       .arg(report.replaced)
                       .arg(report.keptBoth)
                       .arg(report.skipped)
                       .arg(report.refused.size());
    for (const QString& line : report.refused)
        text += QLatin1Char('\n') + line;
    return text;
}

} // namespace Cinvara
