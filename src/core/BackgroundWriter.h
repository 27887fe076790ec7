#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace Cinvara {

// Writes files on a thread of its own, in the order they are handed over, through an AtomicWriteBatch:
// while one page goes to the disk the caller makes the next. The guarantees are the batch's; a failed
// write stops the writer there: the files handed over before it are put in place, none after it.
class BackgroundWriter
{
public:
    explicit BackgroundWriter(int filesPerBatch);
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;
    // Finishes what was handed over.
    ~BackgroundWriter();

    // Hands a file over; waits while too many are waiting already. False once a write has failed:
    // the file is then not written.
    bool write(const QString& path, const QByteArray& data);
    // How many of the files handed over are in place, counted from the first.
    int placed() const;
    // Waits until every file handed over is written and in place. False with the reason of the first
    // failure, after which nothing more was written.
    bool finish(QString* error = nullptr);

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace Cinvara
