#include "ZipArchive.h"

#include "ZipFiles.h"

#include <QFile>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Cinvara {

using namespace ZipFiles;

namespace {

// What an error of libzip means for the user, in the words of this program where it says more than
// libzip's own.
QString openReason(int code)
{
    switch (code) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("it is not a ZIP archive");
    case ZIP_ER_INCONS:
        return QStringLiteral("it is damaged (its directory does not hold together)");
    default:
        return zipReason(code);
    }
}

QString readReason(int code)
{
    switch (code) {
    case ZIP_ER_CRC:
        return QStringLiteral("its data does not match its CRC-32 (the archive is damaged)");
    case ZIP_ER_INCONS:
        return QStringLiteral("its data does not match what the archive's directory says");
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("its compressed data is damaged");
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
        return QStringLiteral("it is encrypted");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("it is compressed in a way this program cannot read");
    default:
        return zipReason(code);
    }
}

} // namespace

ZipReader::~ZipReader()
{
    if (m_archive)
        zip_discard(m_archive);
}

bool ZipReader::open(const QString& archivePath, QString* error)
{
    if (m_archive) {
        zip_discard(m_archive);
        m_archive = nullptr;
    }
    m_entries.clear();
    m_path = archivePath;
    const auto failed = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("Cannot open the archive \"%1\": %2").arg(archivePath, reason);
        return false;
    };

    // libzip would wait forever on a pipe: only a regular file is opened, and checked as opened.
    struct stat st
    {
    };
    QString reason;
    const int fd = openRegular(QFile::encodeName(archivePath), &st, &reason);
    if (fd < 0)
        return failed(reason);
    // libzip takes an empty file for an archive without entries; no archive is empty.
    if (st.st_size == 0) {
        ::close(fd);
        return failed(openReason(ZIP_ER_NOZIP));
    }
    FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        reason = systemReason(errno);
        ::close(fd);
        return failed(reason);
    }
    zip_error_t openError;
    zip_error_init(&openError);
    // The source owns the file from here and closes it when it goes.
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &openError);
    if (!source) {
        std::fclose(file);
        reason = QString::fromLocal8Bit(zip_error_strerror(&openError));
        zip_error_fini(&openError);
        return failed(reason);
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &openError);
    if (!archive) {
        zip_source_free(source);
        reason = openReason(zip_error_code_zip(&openError));
        zip_error_fini(&openError);
        return failed(reason);
    }
    zip_error_fini(&openError);

    const zip_int64_t count = zip_get_num_entries(archive, 0);
    QList<ZipListedEntry> entries;
    entries.reserve(qsizetype(std::max<zip_int64_t>(count, 0)));
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE)) {
            reason = QStringLiteral("entry %1 cannot be read: %2")
                         .arg(index + 1)
                         .arg(QString::fromLocal8Bit(zip_strerror(archive)));
            zip_discard(archive);
            return failed(reason);
        }
        ZipListedEntry entry;
        entry.name = QString::fromUtf8(stat.name);
        entry.index = zip_uint64_t(index);
        entry.size = stat.size;
        entry.compressedSize = stat.comp_size;
        if (stat.valid & ZIP_STAT_MTIME)
            entry.modified = QDateTime::fromSecsSinceEpoch(qint64(stat.mtime));
        if (stat.valid & ZIP_STAT_CRC)
            entry.crc = stat.crc;
        entry.folder = entry.name.endsWith(QLatin1Char('/'));
        entries.append(entry);
    }
    m_archive = archive;
    m_entries = std::move(entries);
    return true;
}

bool ZipReader::read(qsizetype entry, QByteArray* data, QString* reason) const
{
    data->clear();
    const auto failed = [&](const QString& why) {
        data->clear();
        data->squeeze();
        if (reason)
            *reason = why;
        return false;
    };
    if (!m_archive || entry < 0 || entry >= m_entries.size())
        return failed(QStringLiteral("it is not in the archive"));
    const ZipListedEntry& listed = m_entries.at(entry);
    if (listed.folder)
        return failed(QStringLiteral("it is a folder"));

    zip_file_t* file = zip_fopen_index(m_archive, listed.index, 0);
    if (!file)
        return failed(readReason(zip_error_code_zip(zip_get_error(m_archive))));

    // At most the declared size and one byte more, which tells an entry longer than declared. libzip
    // checks the entry's length and CRC-32 when a read meets its end, so the end is always read for.
    // The sum is taken here as well: the data written must be the data the directory describes.
    const quint64 declared = listed.size;
    std::vector<char> block(kReadBlock);
    data->reserve(qsizetype(std::min<quint64>(declared, kReadBlock * 16)));
    uLong sum = crc32(0L, Z_NULL, 0);
    quint64 total = 0;
    QString problem;
    for (;;) {
        const quint64 want = std::min<quint64>(block.size(), declared + 1 - total);
        const zip_int64_t n = zip_fread(file, block.data(), want);
        if (n < 0) {
            problem = readReason(zip_error_code_zip(zip_file_get_error(file)));
            break;
        }
        if (n == 0)
            break;
        total += quint64(n);
        if (total > declared) {
            problem = QStringLiteral("it holds more data than the archive's directory says");
            break;
        }
        data->append(block.data(), qsizetype(n));
        sum = crc32(sum, reinterpret_cast<const Bytef*>(block.data()), uInt(n));
    }
    zip_fclose(file);
    if (problem.isEmpty() && total < declared)
        problem = QStringLiteral("it holds less data than the archive's directory says");
    if (problem.isEmpty() && quint32(sum) != listed.crc)
        problem = readReason(ZIP_ER_CRC);
    if (!problem.isEmpty())
        return failed(problem);
    return true;
}

} // namespace Cinvara
