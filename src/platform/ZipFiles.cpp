/*
 * Low-level helpers shared by archive writing and checking. They turn errno and libzip codes into
 * text, and open a path only when fstat on the opened descriptor shows a regular file. They also
 * retry reads cut short by signals, and close a descriptor by marking it -1.
 */
#include "ZipFiles.h"

#include <QtGlobal>

#include <zip.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Cinvara::ZipFiles {

QString systemReason(int code)
{
    return qt_error_string(code);
}

QString zipReason(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString reason = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return reason;
}

int openRegular(const QByteArray& path, struct stat* st, QString* reason)
{
    // O_NONBLOCK keeps open() from waiting for a writer when the path is a pipe; such a path is
    // then refused by the type check below.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = systemReason(errno);
        return -1;
    }
    if (::fstat(fd, st) != 0) {
        *reason = systemReason(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st->st_mode)) {
        *reason = S_ISDIR(st->st_mode) ? QStringLiteral("it is a folder") : QStringLiteral("it is not a regular file");
        ::close(fd);
        return -1;
    }
    return fd;
}

ssize_t readSome(int fd, char* buffer, std::size_t size)
{
    ssize_t n;
    do {
        n = ::read(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    return n;
}

void closeFile(int* fd)
{
    if (*fd >= 0)
        ::close(*fd);
    *fd = -1;
}

} // namespace Cinvara::ZipFiles
