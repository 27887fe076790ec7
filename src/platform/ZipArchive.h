#pragma once

#include <QList>
#include <QString>

#include <atomic>

namespace Cinvara {

// One file to put into an archive: where it is read from, and the plain file name it gets inside
// (no folder in it). Names are stored as UTF-8.
struct ZipEntry
{
    QString sourcePath;
    QString name;
};

// Shared between the thread that writes or checks an archive and the window that watches it: the
// worker stores, the window polls. Each call starts `done` at 0.
struct ZipProgress
{
    // The share of the real work done, 0 to 1, never decreasing during a call; 1 once it succeeded.
    std::atomic<double> done{0.0};
    // Set from any thread to stop the call soon; it then fails with "cancelled" and leaves nothing.
    std::atomic<bool> cancel{false};
};

// Writes archivePath holding the entries in their order: JPEG pictures (.jpg, .jpeg) are stored as
// they are, every other file is deflated at the fastest level. Each source must be a regular file
// (links followed). The archive is written beside its target under a hidden temporary name, synced,
// and only then renamed over archivePath, so on any failure (a source missing, unreadable or not a
// regular file, a read-only or full disk, a cancel) an older archive of that name is kept byte for
// byte and no partial file remains. Returns false with a message naming the file at fault and the
// reason. Runs on any thread; progress may be null.
bool writeZipArchive(const QString& archivePath, const QList<ZipEntry>& entries, ZipProgress* progress, QString* error);

// Opens archivePath again and checks that it holds exactly the entries, each name once, each with the
// size and CRC-32 of its source file as it is now, and that every entry's data reads back whole. A
// damaged or foreign file, a missing, extra or doubled entry, or a source that changed since fails
// with a message saying what is wrong. Runs on any thread; progress may be null.
bool verifyZipArchive(const QString& archivePath, const QList<ZipEntry>& entries, ZipProgress* progress,
                      QString* error);

} // namespace Cinvara
