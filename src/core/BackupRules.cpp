/*
 * Implements the backup window's rules that need no widget. It filters entries by their last
 * letters, words the count and percent texts, and cleans archive names. It also builds the default
 * backup name from a date and time in the given locale.
 */
#include "BackupRules.h"

#include <QRegularExpression>

namespace Cinvara {

QStringList filterBackupEntries(const QStringList& entries, BackupFilter filter)
{
    if (filter == BackupFilter::TextsAndPosters)
        return entries;
    // Under TextsOnly the dropped suffix is "jpg"; the test looks at the bare letters, so
    // "Heatjpg" without a dot is dropped too.
    const QLatin1String dropped(filter == BackupFilter::PostersOnly ? "txt" : "jpg");
    QStringList kept;
    kept.reserve(entries.size());
    for (const QString& entry : entries) {
        if (!entry.endsWith(dropped, Qt::CaseSensitive))
            kept.append(entry);
    }
    return kept;
}

QString backupFilteredCountText(qsizetype entries)
{
    return QStringLiteral("Collection count: ") + QString::number(entries) + QStringLiteral(" Text (Filtered list)");
}

bool isArchiveNameRefused(QChar c)
{
    static const QString refused = QStringLiteral("\"*/:<>?\\|");
    return refused.contains(c);
}

QString cleanArchiveName(const QString& name)
{
    QString clean = name;
    // Each character is replaced in place, so the length never changes: "a:b\tc" gives "a_b_c".
    for (QChar& c : clean) {
        if (isArchiveNameRefused(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('_');
    }
    return clean;
}

QString generatedBackupName(const QDateTime& when, const QLocale& locale)
{
    // The long time format names the time zone too; the name takes hours, minutes and seconds only.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // Removes each standalone run of "t" with the blanks before it, so "h:mm:ss t" becomes
    // "h:mm:ss"; a t inside a word stays.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    timeFormat.remove(zone);
    QString name = QStringLiteral("CVR_Backup_") + locale.toString(when.date(), QLocale::ShortFormat) +
        QLatin1Char('_') + locale.toString(when.time(), timeFormat.trimmed());
    // For "12/31/99" and "1:05:09 PM" the name "CVR_Backup_12/31/99_1:05:09 PM" becomes
    // "CVR_Backup_12-31-99_1-05-09_PM".
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char(':'), QLatin1Char('-'));
    return name;
}

int backupPosition(int i, int n)
{
    if (n <= 1)
        return 0;
    // For n = 5: i = 0 gives 1, i = 3 gives 3, i = 9 gives 4.
    return qBound(1, i, n - 1);
}

int backupPercent(int i, int n)
{
    // With one entry or none, i is taken as the percentage itself, clamped to 0..100.
    if (n <= 1)
        return qBound(0, i, 100);
    // For n = 5 the positions 1 to 4 show 25, 50, 75 and 100.
    return backupPosition(i, n) * 100 / (n - 1);
}

QString backupPercentText(int percent)
{
    return QString::number(percent) + QStringLiteral("% done ");
}

} // namespace Cinvara
