#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace Cinvara {

// The rules of the backup window that need no widget.

// The file filter: all entries, posters only, texts only.
enum class BackupFilter { TextsAndPosters = 0, PostersOnly = 1, TextsOnly = 2 };
// Drops, in one pass, the entries the filter leaves out: under "Poster only" those ending exactly in
// "txt", under "Text only" those ending exactly in "jpg" (so "Old.TXT" stays under "Poster only").
QStringList filterBackupEntries(const QStringList& entries, BackupFilter filter);

// "Collection count: n Text (Filtered list)" after a list file was loaded.
QString backupFilteredCountText(qsizetype entries);

// The archive name box: a typed character that no file name may hold becomes "_".
bool isArchiveNameRefused(QChar c);
// The same for a whole text, pasted or typed, plus control characters, so that the archive always
// lands in the chosen folder under a plain name.
QString cleanArchiveName(const QString& name);

// "CVR_Backup_" + the date in the locale's short format + "_" + the time as hours, minutes and seconds
// in the locale's long format (without a time zone), blanks made "_", "/" and ":" made "-".
QString generatedBackupName(const QDateTime& when, const QLocale& locale = QLocale());

// Where the progress display stands for entry i (from 0) of n, and the percentage it shows: the
// position runs from 1 to n - 1 (entry 0 shows as 1), the percentage is position * 100 / (n - 1)
// without fraction. A list of one entry has no such scale: it shows its real progress, and i is then
// that progress in percent (0 to 100).
int backupPosition(int i, int n);
int backupPercent(int i, int n);
QString backupPercentText(int percent);

} // namespace Cinvara
