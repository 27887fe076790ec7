#include "ZipArchive.h"

#include "AtomicFile.h"
#include "ZipFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Cinvara {

using namespace ZipFiles;

namespace {

// How the work of a backup is shared out in the progress value: checking and listing the sources is
// quick; zip_close() reads, compresses, writes and pushes to the disk every entry; what is left for
// the end is the last window of the archive to sync, and the rename.
constexpr double kListShare = 0.02;
constexpr double kSyncShare = 0.02;
// The archive is written out in blocks of this size, whatever small pieces libzip hands over.
constexpr std::size_t kWriteBlock = std::size_t(4) << 20;
// The archive is pushed to the disk a window at a time as it grows (see ArchiveFile::pace()).
constexpr zip_uint64_t kMinWindow = zip_uint64_t(1) << 20;
constexpr zip_uint64_t kMaxWindow = zip_uint64_t(8) << 20;

bool isJpegName(const QString& name)
{
    return name.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ||
        name.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive);
}

// What is wrong with a name for an entry, or nothing: it must be a plain file name.
QString nameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("is empty");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("is not a file name");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QStringLiteral("holds a folder separator");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("holds a control character");
    }
    if (name.toUtf8().size() > 0xffff)
        return QStringLiteral("is too long");
    return {};
}

// One source as it was found when the backup started.
struct Source
{
    QString path;
    QByteArray encoded;
    qint64 size = 0;
    time_t mtime = 0;
    mode_t mode = 0;
};

// Finds a source to be a readable regular file and notes what the archive keeps of it. It is only
// opened later, in zip_close(), and checked again then.
bool checkSource(Source* source, QString* reason)
{
    struct stat st
    {
    };
    if (::stat(source->encoded.constData(), &st) != 0) {
        *reason = systemReason(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *reason = S_ISDIR(st.st_mode) ? QStringLiteral("it is a folder") : QStringLiteral("it is not a regular file");
        return false;
    }
    // As this process may read it (its effective user), without the cost of opening it twice.
    if (::faccessat(AT_FDCWD, source->encoded.constData(), R_OK, AT_EACCESS) != 0) {
        *reason = systemReason(errno);
        return false;
    }
    source->size = qint64(st.st_size);
    source->mtime = st.st_mtime;
    source->mode = st.st_mode;
    return true;
}

// What the sources of one archive share while libzip writes it.
struct Writer
{
    ProgressReport* report = nullptr;
    std::vector<Source> sources;
    std::vector<double> before; // the weight of all entries before each one; the last is the total
    std::vector<char> block; // one source is read at a time, so all read through this buffer
    QString failure; // the first source that failed, and why

    // libzip reports its progress as a share of the entries, each entry counting the same; the
    // window's bar follows the bytes instead, or a run of small records would race and a poster crawl.
    void closeProgress(double share)
    {
        const std::size_t count = sources.size();
        const double at = std::clamp(share, 0.0, 1.0) * double(count);
        const std::size_t index = std::min(count - 1, std::size_t(at));
        const double within = std::clamp(at - double(index), 0.0, 1.0);
        const double done = before[index] + within * (before[index + 1] - before[index]);
        report->set(kListShare + (1.0 - kListShare - kSyncShare) * done / before.back());
    }
};

// One entry's data, read by libzip when it writes the archive in zip_close(). The file is opened only
// then, so that thousands of entries never hold thousands of open files.
struct EntrySource
{
    Writer* writer = nullptr;
    std::size_t index = 0;
    int fd = -1;
    std::size_t at = 0; // the next byte in the writer's block
    std::size_t end = 0; // the end of this file's bytes in the block
    zip_error_t error;

    zip_int64_t fail(int zipCode, int systemCode, const QString& reason)
    {
        zip_error_set(&error, zipCode, systemCode);
        if (writer->failure.isEmpty())
            writer->failure = QStringLiteral("Cannot back up \"%1\": %2").arg(writer->sources[index].path, reason);
        return -1;
    }
};

zip_int64_t entrySource(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* entry = static_cast<EntrySource*>(userdata);
    Writer& writer = *entry->writer;
    const Source& file = writer.sources[entry->index];
    switch (command) {
    case ZIP_SOURCE_OPEN: {
        struct stat st
        {
        };
        QString reason;
        entry->fd = openRegular(file.encoded, &st, &reason);
        if (entry->fd < 0)
            return entry->fail(ZIP_ER_OPEN, 0, reason);
        entry->at = entry->end = 0;
        return 0;
    }
    case ZIP_SOURCE_READ: {
        if (writer.report->cancelled()) {
            zip_error_set(&entry->error, ZIP_ER_CANCELLED, 0);
            return -1;
        }
        if (entry->at == entry->end) {
            const ssize_t n = readSome(entry->fd, writer.block.data(), writer.block.size());
            if (n < 0) {
                const int code = errno;
                return entry->fail(ZIP_ER_READ, code, systemReason(code));
            }
            entry->at = 0;
            entry->end = std::size_t(n);
        }
        const std::size_t count = std::min<std::size_t>(std::size_t(length), entry->end - entry->at);
        std::memcpy(data, writer.block.data() + entry->at, count);
        entry->at += count;
        return zip_int64_t(count);
    }
    case ZIP_SOURCE_CLOSE:
        closeFile(&entry->fd);
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &entry->error);
        if (!st)
            return -1;
        zip_stat_init(st);
        st->size = zip_uint64_t(file.size);
        st->mtime = file.mtime; // the entry keeps the file's time, as zip_source_file() does
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        // The file's own permissions, or unzip would restore every file writable for everyone.
        auto* attributes = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, length, &entry->error);
        if (!attributes)
            return -1;
        attributes->host_system = ZIP_OPSYS_UNIX;
        attributes->external_file_attributes = (zip_uint32_t(file.mode) & 0xffffu) << 16;
        attributes->valid |= ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES;
        return 0;
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&entry->error, data, length);
    case ZIP_SOURCE_FREE:
        closeFile(&entry->fd);
        zip_error_fini(&entry->error);
        delete entry;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS,
                                              ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
    default:
        zip_error_set(&entry->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// The archive's own file, written by libzip through this source in zip_close(): created under the
// hidden name (never an existing file), written through a large buffer (libzip hands over headers and
// data in small pieces, and goes back to each entry's header once its data is written), pushed to the
// disk as it grows, and synced when libzip commits it. Putting it in place is the caller's business.
struct ArchiveFile
{
    ArchiveFile() { zip_error_init(&error); }
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;
    ~ArchiveFile()
    {
        closeFile(&fd);
        closeFile(&readFd);
        zip_error_fini(&error);
    }

    QByteArray path;
    mode_t mode = 0666; // at creation; the umask applies
    bool keepMode = false; // set the mode again past the umask, for an archive that replaces another
    zip_uint64_t window = kMinWindow;

    int fd = -1;
    std::vector<char> buffer;
    zip_uint64_t bufferStart = 0; // where buffer[0] goes in the file
    std::size_t used = 0; // bytes of the buffer in use
    zip_uint64_t cursor = 0; // where the next byte goes
    zip_uint64_t end = 0; // the length of the file, the buffer included
    zip_uint64_t written = 0; // how far the file was written out of the buffer
    zip_uint64_t pushed = 0; // how far the disk was asked to take it
    int readFd = -1; // libzip wants a readable source, though it never reads a new archive
    zip_error_t error;
    QString failure; // what went wrong with the file, for the message

    zip_int64_t fail(int zipCode, int systemCode)
    {
        zip_error_set(&error, zipCode, systemCode);
        if (failure.isEmpty())
            failure = systemReason(systemCode);
        return -1;
    }

    bool flush()
    {
        std::size_t done = 0;
        while (done < used) {
            const ssize_t n = ::pwrite(fd, buffer.data() + done, used - done, off_t(bufferStart + zip_uint64_t(done)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                fail(ZIP_ER_WRITE, n < 0 ? errno : ENOSPC);
                return false;
            }
            done += std::size_t(n);
        }
        written = std::max(written, bufferStart + zip_uint64_t(used));
        used = 0;
        bufferStart = cursor;
        pace();
        return true;
    }

    // The system would otherwise keep the whole archive in memory and write it out at the sync,
    // long after zip_close() said it was done: a backup onto a slow stick would sit at the end of the
    // bar for minutes. Instead each window is handed to the disk as soon as it is written, and the one
    // before it waited for, so that the progress follows what the disk takes.
    void pace()
    {
#ifdef Q_OS_LINUX
        while (written - pushed >= window) {
            ::sync_file_range(fd, off_t(pushed), off_t(window), SYNC_FILE_RANGE_WRITE);
            if (pushed >= window)
                ::sync_file_range(fd, off_t(pushed - window), off_t(window),
                                  SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
            pushed += window;
        }
#endif
    }

    zip_int64_t write(const char* data, zip_uint64_t length)
    {
        const zip_uint64_t total = length;
        while (length > 0) {
            // Within or right after the buffered bytes, and room left: into the buffer. Else out with
            // the buffer, and a new one starts where the cursor is.
            if (cursor < bufferStart || cursor > bufferStart + used || cursor - bufferStart == buffer.size()) {
                if (!flush())
                    return -1;
                bufferStart = cursor;
            }
            const std::size_t at = std::size_t(cursor - bufferStart);
            const std::size_t count = std::size_t(std::min<zip_uint64_t>(length, buffer.size() - at));
            std::memcpy(buffer.data() + at, data, count);
            used = std::max(used, at + count);
            cursor += count;
            end = std::max(end, cursor);
            data += count;
            length -= count;
        }
        return zip_int64_t(total);
    }

    zip_int64_t beginWrite()
    {
        fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0)
            return fail(ZIP_ER_TMPOPEN, errno);
        if (keepMode)
            (void)!::fchmod(fd, mode); // where allowed
        buffer.resize(kWriteBlock);
        bufferStart = cursor = end = written = pushed = 0;
        used = 0;
        return 0;
    }

    zip_int64_t commitWrite()
    {
        if (!flush())
            return -1;
        // On the disk before it replaces anything, or a crash could leave an empty archive where the
        // old one was.
        if (::fsync(fd) != 0)
            return fail(ZIP_ER_WRITE, errno);
        const int closing = fd;
        fd = -1;
        if (::close(closing) != 0)
            return fail(ZIP_ER_WRITE, errno);
        return 0;
    }

    void rollbackWrite()
    {
        closeFile(&fd);
        ::unlink(path.constData());
    }
};

zip_int64_t archiveFile(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* file = static_cast<ArchiveFile*>(userdata);
    switch (command) {
    case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &file->error);
        if (!st)
            return -1;
        struct stat info
        {
        };
        if (::stat(file->path.constData(), &info) != 0) {
            // A read error for ENOENT is how libzip learns that the archive is new.
            zip_error_set(&file->error, ZIP_ER_READ, errno);
            return -1;
        }
        zip_stat_init(st);
        st->size = zip_uint64_t(info.st_size);
        st->mtime = info.st_mtime;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ACCEPT_EMPTY:
        return 0;
    case ZIP_SOURCE_BEGIN_WRITE:
        return file->beginWrite();
    case ZIP_SOURCE_WRITE:
        return file->write(static_cast<const char*>(data), length);
    case ZIP_SOURCE_TELL_WRITE:
        return zip_int64_t(file->cursor);
    case ZIP_SOURCE_SEEK_WRITE: {
        const zip_int64_t to = zip_source_seek_compute_offset(file->cursor, file->end, data, length, &file->error);
        if (to < 0)
            return -1;
        file->cursor = zip_uint64_t(to);
        return 0;
    }
    case ZIP_SOURCE_COMMIT_WRITE:
        return file->commitWrite();
    case ZIP_SOURCE_ROLLBACK_WRITE:
        file->rollbackWrite();
        return 0;
    case ZIP_SOURCE_REMOVE:
        ::unlink(file->path.constData());
        return 0;
    case ZIP_SOURCE_OPEN:
        file->readFd = ::open(file->path.constData(), O_RDONLY | O_CLOEXEC);
        return file->readFd < 0 ? file->fail(ZIP_ER_OPEN, errno) : 0;
    case ZIP_SOURCE_READ: {
        const ssize_t n = readSome(file->readFd, static_cast<char*>(data), std::size_t(length));
        return n < 0 ? file->fail(ZIP_ER_READ, errno) : zip_int64_t(n);
    }
    case ZIP_SOURCE_SEEK: {
        struct stat info
        {
        };
        if (::fstat(file->readFd, &info) != 0)
            return file->fail(ZIP_ER_SEEK, errno);
        const off_t at = ::lseek(file->readFd, 0, SEEK_CUR);
        const zip_int64_t to = zip_source_seek_compute_offset(zip_uint64_t(std::max<off_t>(at, 0)),
                                                              zip_uint64_t(info.st_size), data, length, &file->error);
        if (to < 0)
            return -1;
        return ::lseek(file->readFd, off_t(to), SEEK_SET) < 0 ? file->fail(ZIP_ER_SEEK, errno) : 0;
    }
    case ZIP_SOURCE_TELL: {
        const off_t at = ::lseek(file->readFd, 0, SEEK_CUR);
        return at < 0 ? file->fail(ZIP_ER_TELL, errno) : zip_int64_t(at);
    }
    case ZIP_SOURCE_CLOSE:
        closeFile(&file->readFd);
        return 0;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&file->error, data, length);
    case ZIP_SOURCE_FREE:
        // The file object belongs to the caller; only what is open goes.
        closeFile(&file->fd);
        closeFile(&file->readFd);
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_WRITABLE | ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_ACCEPT_EMPTY);
    default:
        zip_error_set(&file->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

void onCloseProgress(zip_t*, double share, void* userdata)
{
    static_cast<Writer*>(userdata)->closeProgress(share);
}

int onCloseCancel(zip_t*, void* userdata)
{
    return static_cast<Writer*>(userdata)->report->cancelled() ? 1 : 0;
}

QString randomSuffix()
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    quint64 random = QRandomGenerator::global()->generate64();
    for (int i = 0; i < 6; ++i, random /= 62)
        suffix += QLatin1Char(kChars[random % 62]);
    return suffix;
}

} // namespace

// Every other file the program writes goes through writeFileAtomically(), which takes the whole
// content as bytes. An archive is streamed out by libzip inside zip_close() and may be far larger
// than memory should hold, so this is the one writer that writes aside by itself, the same way: a new
// hidden name beside the target, the replaced file's permissions, a sync before the rename and a
// sync of the folder after it.
bool writeZipArchive(const QString& archivePath, const QList<ZipEntry>& entries, ZipProgress* progress, QString* error)
{
    ProgressReport report(progress);
    const auto failed = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    const auto cannotWrite = [&](const QString& reason) {
        return failed(QStringLiteral("Cannot write \"%1\": %2").arg(archivePath, reason));
    };
    const auto cancelled = [&] { return cannotWrite(QStringLiteral("cancelled")); };

    if (entries.isEmpty())
        return cannotWrite(QStringLiteral("there are no files to put into it"));
    QSet<QString> names;
    names.reserve(entries.size());
    for (const ZipEntry& entry : entries) {
        const QString problem = nameProblem(entry.name);
        if (!problem.isEmpty())
            return cannotWrite(QStringLiteral("the name \"%1\" %2").arg(entry.name, problem));
        if (names.contains(entry.name))
            return cannotWrite(QStringLiteral("the name \"%1\" is given twice").arg(entry.name));
        names.insert(entry.name);
    }

    // The file really replaced: a link is followed so that it stays a link; a broken one is replaced.
    QString target = archivePath;
    struct stat old
    {
    };
    bool exists = ::lstat(QFile::encodeName(target).constData(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        const QFileInfo link(archivePath);
        if (link.exists())
            target = link.canonicalFilePath();
        exists = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    }
    if (exists && !S_ISREG(old.st_mode))
        return cannotWrite(QStringLiteral("it is not a regular file"));
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();

    Writer writer;
    writer.report = &report;
    writer.sources.reserve(std::size_t(entries.size()));
    writer.before.reserve(std::size_t(entries.size()) + 1);
    writer.before.push_back(0);
    for (const ZipEntry& entry : entries) {
        if (report.cancelled())
            return cancelled();
        Source source;
        source.path = entry.sourcePath;
        source.encoded = QFile::encodeName(entry.sourcePath);
        QString reason;
        if (!checkSource(&source, &reason))
            return failed(QStringLiteral("Cannot back up \"%1\": %2").arg(entry.sourcePath, reason));
        writer.before.push_back(writer.before.back() + double(source.size) + kEntryCost);
        writer.sources.push_back(std::move(source));
        report.set(kListShare / 2 * double(writer.sources.size()) / double(entries.size()));
    }
    writer.block.resize(kReadBlock);

    // A new hidden name beside the target; ZIP_EXCL (and O_EXCL when it is created) makes sure it is
    // no one else's file. libzip writes the archive through ArchiveFile.
    ArchiveFile file;
    file.mode = exists ? mode_t(old.st_mode & 07777) : mode_t(0666);
    file.keepMode = exists;
    file.window = std::clamp(zip_uint64_t(writer.before.back()) / 16, kMinWindow, kMaxWindow);
    zip_t* archive = nullptr;
    for (int attempt = 0; attempt < 100 && !archive; ++attempt) {
        file.path = QFile::encodeName(folder + QStringLiteral("/.") + targetInfo.fileName() + QLatin1Char('.') +
                                      randomSuffix());
        zip_error_t openError;
        zip_error_init(&openError);
        zip_source_t* output = zip_source_function_create(archiveFile, &file, &openError);
        if (output)
            archive = zip_open_from_source(output, ZIP_CREATE | ZIP_EXCL, &openError);
        const int code = zip_error_code_zip(&openError);
        const QString reason = QString::fromLocal8Bit(zip_error_strerror(&openError));
        zip_error_fini(&openError);
        if (!archive) {
            if (output)
                zip_source_free(output);
            if (code != ZIP_ER_EXISTS)
                return cannotWrite(reason);
        }
    }
    if (!archive)
        return cannotWrite(zipReason(ZIP_ER_EXISTS));
    // On any failure from here, nothing of the new archive stays.
    const auto abandon = [&](const QString& reason) {
        zip_discard(archive);
        ::unlink(file.path.constData());
        return cannotWrite(reason);
    };

    // Adding is quick: every source is only opened and read in zip_close(), which does the real work.
    zip_register_progress_callback_with_state(archive, 0.0005, onCloseProgress, nullptr, &writer);
    zip_register_cancel_callback_with_state(archive, onCloseCancel, nullptr, &writer);
    for (std::size_t i = 0; i < writer.sources.size(); ++i) {
        auto* data = new EntrySource;
        data->writer = &writer;
        data->index = i;
        zip_error_init(&data->error);
        zip_source_t* source = zip_source_function(archive, entrySource, data);
        if (!source) {
            zip_error_fini(&data->error);
            delete data;
            return abandon(QString::fromLocal8Bit(zip_strerror(archive)));
        }
        const ZipEntry& entry = entries.at(qsizetype(i));
        const zip_int64_t index = zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return abandon(QString::fromLocal8Bit(zip_strerror(archive)));
        }
        // Pictures are compressed already: deflating them again costs time and saves next to nothing.
        const bool picture = isJpegName(entry.name);
        if (zip_set_file_compression(archive, zip_uint64_t(index), picture ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     picture ? 0 : 1) != 0)
            return abandon(QString::fromLocal8Bit(zip_strerror(archive)));
    }
    report.set(kListShare);

    // Everything is read, compressed, written and synced here.
    if (zip_close(archive) != 0) {
        if (!writer.failure.isEmpty()) {
            zip_discard(archive);
            ::unlink(file.path.constData());
            return failed(writer.failure);
        }
        if (report.cancelled())
            return abandon(QStringLiteral("cancelled"));
        return abandon(file.failure.isEmpty() ? QString::fromLocal8Bit(zip_strerror(archive)) : file.failure);
    }
    if (report.cancelled()) {
        ::unlink(file.path.constData());
        return cancelled();
    }
    if (::rename(file.path.constData(), QFile::encodeName(target).constData()) != 0) {
        const int code = errno;
        ::unlink(file.path.constData());
        return cannotWrite(systemReason(code));
    }
    syncFolder(folder);
    report.set(1.0);
    return true;
}

} // namespace Cinvara
