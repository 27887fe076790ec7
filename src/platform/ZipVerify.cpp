/*
 * Checks a written archive against the list it was made from, in two passes over one opened
 * archive. The first pass checks names: the expected list must hold no name twice, and each
 * archive entry is matched to one expected name, while unknown, doubled and missing names are
 * collected. Only when that finds nothing does the second pass run. For each entry it compares the
 * declared size and CRC-32 with a fresh checksum of the source file, then reads the entry's data
 * back and counts its CRC again. Problems in the second pass are collected instead of stopping,
 * the message shows at most three, and progress moves within a share set aside for each entry.
 */
#include "ZipArchive.h"

#include "ZipFiles.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <zip.h>
#include <zlib.h>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Cinvara {

using namespace ZipFiles;

namespace {

// CRC-32 and length of a source file as it is now; onBlock(bytes) after each block read.
template <typename OnBlock>
bool sourceChecksum(const QString& path, std::vector<char>* block, quint32* crc, qint64* size, QString* reason,
                    OnBlock onBlock)
{
    struct stat st
    {
    };
    // Pipes, devices and folders are refused here, so the loop below only reads a regular file.
    const int fd = openRegular(QFile::encodeName(path), &st, reason);
    if (fd < 0)
        return false;
    uLong sum = crc32(0L, Z_NULL, 0);
    qint64 total = 0;
    for (;;) {
        // A short read is simply counted, so a file that grows or shrinks while read gives the
        // length actually seen; 0 ends the loop.
        const ssize_t n = readSome(fd, block->data(), block->size());
        if (n < 0) {
            *reason = systemReason(errno);
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        sum = crc32(sum, reinterpret_cast<const Bytef*>(block->data()), uInt(n));
        total += n;
        // The byte count lets the caller move its progress by source bytes as they are read.
        onBlock(double(n));
    }
    ::close(fd);
    *crc = quint32(sum);
    *size = total;
    return true;
}

QString summary(const QStringList& problems)
{
    constexpr int kShown = 3;
    // Example: five problems give the first three joined by "; " followed by "; and 2 more".
    QString text = problems.mid(0, kShown).join(QLatin1String("; "));
    if (problems.size() > kShown)
        text += QStringLiteral("; and %1 more").arg(problems.size() - kShown);
    return text;
}

QString hex(quint32 crc)
{
    // Zero-padded to eight lowercase hex digits, so 0x1a2b becomes 00001a2b.
    return QStringLiteral("%1").arg(crc, 8, 16, QLatin1Char('0'));
}

} // namespace

bool verifyZipArchive(const QString& archivePath, const QList<ZipEntry>& entries, ZipProgress* progress, QString* error)
{
    ProgressReport report(progress);
    const auto failed = [&](const QString& problem) {
        if (error)
            *error = QStringLiteral("The archive \"%1\" failed its check: %2").arg(archivePath, problem);
        return false;
    };

    // libzip would wait forever on a pipe: only a regular file is opened.
    const QByteArray encoded = QFile::encodeName(archivePath);
    struct stat st
    {
    };
    // stat() follows links, so the type tested is that of the file the name leads to.
    if (::stat(encoded.constData(), &st) != 0)
        return failed(systemReason(errno));
    if (!S_ISREG(st.st_mode))
        return failed(QStringLiteral("it is not a regular file"));
    // The consistency check refuses an archive that holds a name twice without saying which; it is
    // opened again without it so that the names below can tell.
    int code = 0;
    zip_t* opened = zip_open(encoded.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!opened && code == ZIP_ER_EXISTS)
        opened = zip_open(encoded.constData(), ZIP_RDONLY, &code);
    // Any other code, including a failure of the second open, is reported in libzip's own words.
    if (!opened)
        return failed(zipReason(code));
    // zip_discard closes the read-only archive without writing, on every return path.
    const std::unique_ptr<zip_t, void (*)(zip_t*)> archive(opened, zip_discard);

    // The names first: each expected once, nothing else.
    QHash<QString, qsizetype> expected;
    expected.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // A name twice in the caller's own list fails at once, before the archive is examined,
        // because each name maps to a single index.
        if (expected.contains(entries.at(i).name))
            return failed(QStringLiteral("the name \"%1\" is listed twice").arg(entries.at(i).name));
        expected.insert(entries.at(i).name, i);
    }
    QStringList problems;
    // found[i] is the archive index matched to expected entry i, or -1 until one is found; the
    // first occurrence wins.
    std::vector<zip_int64_t> found(std::size_t(entries.size()), -1);
    QSet<QString> doubled;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* raw = zip_get_name(archive.get(), zip_uint64_t(index), 0);
        if (!raw) {
            problems << QStringLiteral("entry %1 has no readable name").arg(index + 1);
            continue;
        }
        const QString name = QString::fromUtf8(raw);
        const auto it = expected.constFind(name);
        if (it == expected.cend())
            problems << QStringLiteral("it holds \"%1\", which is not in the backup").arg(name);
        else if (found[std::size_t(*it)] < 0)
            found[std::size_t(*it)] = index;
        else if (!doubled.contains(name)) {
            // doubled reports a name once, even when it appears three or more times.
            doubled.insert(name);
            problems << QStringLiteral("it holds \"%1\" more than once").arg(name);
        }
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (found[std::size_t(i)] < 0)
            problems << QStringLiteral("\"%1\" is missing").arg(entries.at(i).name);
    }
    if (!problems.isEmpty())
        return failed(summary(problems));

    // Then every entry against its file, and its data read back whole: the source is read once and
    // the entry once, so each counts twice its size in the progress.
    std::vector<zip_stat_t> stats(std::size_t(entries.size()));
    double total = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        zip_stat_t& entry = stats[std::size_t(i)];
        // Both size and CRC must be declared; a missing one fails at once instead of being
        // collected.
        if (zip_stat_index(archive.get(), zip_uint64_t(found[std::size_t(i)]), 0, &entry) != 0 ||
            (entry.valid & (ZIP_STAT_SIZE | ZIP_STAT_CRC)) != (ZIP_STAT_SIZE | ZIP_STAT_CRC))
            return failed(QStringLiteral("\"%1\" cannot be read: %2")
                              .arg(entries.at(i).name, QString::fromLocal8Bit(zip_strerror(archive.get()))));
        // Each entry weighs twice its size plus kEntryCost, once for the source read and once for
        // the read back; a 1000-byte entry weighs 2 × (1000 + 2048) = 6096.
        total += 2 * (double(entry.size) + kEntryCost);
    }
    std::vector<char> block(kReadBlock);
    double done = 0;
    double limit = 0; // where the current entry's share ends
    // done never passes limit, so a source longer than its entry cannot push progress into the
    // next entry's share.
    const auto advance = [&](double bytes) {
        done = std::min(done + bytes, limit);
        report.set(done / total);
    };
    // Jumps to the end of the current share, whether the entry ended early or was read in full.
    const auto finishEntry = [&] { advance(limit); };
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Cancel is seen only between entries; an entry being checked is finished first.
        if (report.cancelled())
            return failed(QStringLiteral("cancelled"));
        const ZipEntry& entry = entries.at(i);
        const zip_stat_t& stored = stats[std::size_t(i)];
        // The share for this entry starts at the current done, so shares follow each other in
        // entry order.
        limit = done + 2 * (double(stored.size) + kEntryCost);

        quint32 fileCrc = 0;
        qint64 fileSize = 0;
        QString reason;
        if (!sourceChecksum(entry.sourcePath, &block, &fileCrc, &fileSize, &reason, advance)) {
            finishEntry();
            problems << QStringLiteral("cannot read \"%1\": %2").arg(entry.sourcePath, reason);
            continue;
        }
        // The length is compared before the CRC, so a source that changed length gives the clearer
        // message.
        if (zip_uint64_t(fileSize) != stored.size) {
            problems << QStringLiteral("\"%1\" holds %2 bytes, its file \"%3\" has %4")
                            .arg(entry.name)
                            .arg(stored.size)
                            .arg(entry.sourcePath)
                            .arg(fileSize);
            finishEntry();
            continue;
        }
        if (fileCrc != stored.crc) {
            problems << QStringLiteral("\"%1\" differs from its file \"%2\" (CRC-32 %3 in the archive, %4 in the file)")
                            .arg(entry.name, entry.sourcePath, hex(stored.crc), hex(fileCrc));
            finishEntry();
            continue;
        }

        // The data itself: libzip checks the stored CRC-32 as it reaches the end of an entry.
        zip_file_t* file = zip_fopen_index(archive.get(), zip_uint64_t(found[std::size_t(i)]), 0);
        if (!file) {
            problems << QStringLiteral("\"%1\" cannot be read back: %2")
                            .arg(entry.name, QString::fromLocal8Bit(zip_strerror(archive.get())));
            finishEntry();
            continue;
        }
        uLong sum = crc32(0L, Z_NULL, 0);
        zip_uint64_t size = 0;
        QString readProblem;
        for (;;) {
            // An error that libzip finds at the end of the entry, such as a CRC mismatch, arrives
            // here as n < 0 with libzip's message.
            const zip_int64_t n = zip_fread(file, block.data(), block.size());
            if (n < 0) {
                readProblem = QString::fromLocal8Bit(zip_file_strerror(file));
                break;
            }
            if (n == 0)
                break;
            sum = crc32(sum, reinterpret_cast<const Bytef*>(block.data()), uInt(n));
            size += zip_uint64_t(n);
            advance(double(n));
        }
        zip_fclose(file);
        // The count taken here also catches data that read without error but differs from the
        // declared size or CRC.
        if (readProblem.isEmpty() && (size != stored.size || quint32(sum) != stored.crc))
            readProblem = QStringLiteral("its data does not match its CRC-32");
        if (!readProblem.isEmpty())
            problems << QStringLiteral("\"%1\" cannot be read back: %2").arg(entry.name, readProblem);
        finishEntry();
    }
    if (!problems.isEmpty())
        return failed(summary(problems));
    // Set only on success; since set ignores values not above the last, a failed check leaves
    // progress where it stopped.
    report.set(1.0);
    return true;
}

} // namespace Cinvara
