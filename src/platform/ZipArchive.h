#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <atomic>

struct zip;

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

// One entry of an archive as the archive's directory declares it. The sizes and the CRC-32 are what
// the directory says; reading the entry finds out whether its data agrees.
struct ZipListedEntry
{
    QString name; // as stored, decoded as UTF-8 (old archives' code page 437 names converted)
    quint64 index = 0; // its place in the archive
    quint64 size = 0; // uncompressed
    quint64 compressedSize = 0;
    QDateTime modified; // invalid when the archive does not say
    quint32 crc = 0;
    bool folder = false; // a folder entry: its name ends with "/"
};

// Any ZIP archive, not only the program's own, opened read-only: its directory is listed once when
// it is opened, and its entries are read one by one afterwards. The file stays open until the reader
// goes, so an archive replaced meanwhile under the same name is not mixed with the one listed.
// One thread at a time.
class ZipReader
{
public:
    ZipReader() = default;
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;
    ~ZipReader();

    // Opens archivePath and lists its entries. A path that is missing, unreadable, not a regular file
    // (a pipe or a device is never opened for reading) or not a ZIP archive fails with a message
    // naming the archive and the reason.
    bool open(const QString& archivePath, QString* error);
    QString path() const { return m_path; }
    // In the archive's order.
    const QList<ZipListedEntry>& entries() const { return m_entries; }

    // The whole data of entries().at(entry). No more than the declared size (and one byte to tell a
    // longer entry) is ever read; data that is longer or shorter than declared, does not match the
    // declared CRC-32, cannot be decompressed or read, or an encrypted or folder entry fails with the
    // reason alone (the caller names the entry), and *data is left empty.
    bool read(qsizetype entry, QByteArray* data, QString* reason) const;

private:
    struct zip* m_archive = nullptr;
    QString m_path;
    QList<ZipListedEntry> m_entries;
};

} // namespace Cinvara
