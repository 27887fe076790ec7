#pragma once

// What the archive writer and its check share: reading source files, the reasons they give, and the
// caller's progress value. Private to the platform layer.

#include "ZipArchive.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace Cinvara::ZipFiles {

// Opening a file and writing its headers, counted as bytes of data, so that empty files weigh too.
constexpr double kEntryCost = 2048;
// Sources are read in blocks of this size: one read takes in a whole record or poster.
constexpr std::size_t kReadBlock = std::size_t(1) << 20;

QString systemReason(int code);
QString zipReason(int code);

// Opens a file for reading when it is a regular file (links followed). Opening does not block on a
// pipe, and the type is checked on what was opened, not on what the name pointed to before. -1 with
// the reason otherwise.
int openRegular(const QByteArray& path, struct stat* st, QString* reason);
// read() that goes on after a signal.
ssize_t readSome(int fd, char* buffer, std::size_t size);
// Closes *fd when it is open and marks it closed.
void closeFile(int* fd);

// The caller's progress value, kept from going back.
class ProgressReport
{
public:
    explicit ProgressReport(ZipProgress* progress)
        : m_progress(progress)
    {
        if (m_progress)
            m_progress->done.store(0.0);
    }

    void set(double value)
    {
        value = std::min(value, 1.0);
        if (!m_progress || value <= m_last)
            return;
        m_last = value;
        m_progress->done.store(value, std::memory_order_relaxed);
    }

    bool cancelled() const { return m_progress && m_progress->cancel.load(std::memory_order_relaxed); }

private:
    ZipProgress* m_progress;
    double m_last = 0;
};

} // namespace Cinvara::ZipFiles
