#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace Cinvara {

// Every file the program writes goes through here. The bytes go into a new file beside the target;
// every byte is counted, flushed and synced before that file is renamed over the target. Any step
// that fails (full disk, read-only folder, short write, failed sync or rename) returns false with
// the system's reason in *error and leaves the previous file exactly as it was.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// The same for a file that must not exist yet: fails, leaving whatever stands there, when the target
// exists or appears while the bytes are written.
bool writeNewFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// Copies a regular file of at most maxBytes through the atomic writer, so a failed copy leaves no half
// file at the target. NeverReplace fails when the target exists.
enum class CopyMode { Replace, NeverReplace };
bool copyFileAtomically(const QString& source, const QString& target, CopyMode mode, qint64 maxBytes,
                        QString* error = nullptr);

// Many files written with the same guarantee, synced together: add() writes each file aside and checks
// every byte at once; commit() syncs all of them in one go and only then puts each in place, in the
// order they were added. A sync per file would cost a thousand disk flushes for a thousand pages.
// A batch of new files only (nothing to replace) skips the sync before the renames.
// Whatever is staged and not committed is removed again (the targets were never touched).
class AtomicWriteBatch
{
public:
    AtomicWriteBatch();
    AtomicWriteBatch(const AtomicWriteBatch&) = delete;
    AtomicWriteBatch& operator=(const AtomicWriteBatch&) = delete;
    ~AtomicWriteBatch();

    // False with the reason when the file cannot be written aside; nothing is staged then.
    bool add(const QString& path, const QByteArray& data, QString* error = nullptr);
    // True when every staged file is in place. A failed sync places none; a failed replacement stops
    // there, keeps the ones placed before it and drops the rest. *placed counts the files in place.
    bool commit(int* placed = nullptr, QString* error = nullptr);
    void discard();
    int staged() const;

private:
    struct Staged;
    std::vector<Staged> m_staged;
};

// Makes the renames just made in folder durable. A folder that cannot be synced loses nothing
// already written, so a failure is not reported.
void syncFolder(const QString& folder);

// Reads a regular file (links followed) of at most maxBytes, counting what is really there rather
// than trusting the size the system reports. Pipes, devices, sockets and folders are refused without
// blocking. A longer file fails with a "too large" reason, unless truncated is given: then the first
// maxBytes bytes are returned and *truncated says whether anything was cut.
bool readWholeFile(const QString& path, QByteArray* data, QString* error, qint64 maxBytes, bool* truncated = nullptr);

// True when path names a regular file, links followed (no folder, pipe, device or socket).
bool isRegularFile(const QString& path);

// Fault injection for tests, in the manner of a failing device: while set, every atomic write whose
// target path contains pathPart fails at the chosen step. The previous file must survive each one.
struct WriteFault
{
    enum Step {
        None,
        AfterBytes, // the device takes `bytes` bytes, then reports the disk full
        OnFlush, // every byte is taken, the flush to disk fails
        OnCommit, // the file is written and synced, replacing the target fails
    };
    Step step = None;
    qint64 bytes = 0;
    QString pathPart;
};
void setWriteFaultForTesting(const WriteFault& fault);

} // namespace Cinvara
