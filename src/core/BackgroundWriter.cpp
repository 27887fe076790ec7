/*
 * Runs one worker thread that takes queued files in order and stages each in an AtomicWriteBatch.
 * It commits whenever filesPerBatch files are staged, and once more when the queue runs dry at the
 * end. write() and the thread share one mutex and one condition variable over the queue, the
 * finishing and failed flags and the error. The variable wakes the thread when a file arrives, and
 * wakes writers when room opens or the writer stops. finish() sets finishing, joins the thread and
 * reports the first failure; the destructor calls it.
 */
#include "BackgroundWriter.h"

#include "AtomicFile.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace Cinvara {

namespace {

// Enough to keep the writer busy, few enough that large pages do not pile up in memory.
constexpr std::size_t kMaxWaiting = 64;

} // namespace

struct BackgroundWriter::State
{
    int filesPerBatch = 1;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<QString, QByteArray>> waiting;
    bool finishing = false;
    bool failed = false;
    QString error;
    // Written only by the thread and read by placed() without the mutex, hence atomic; it adds
    // what each commit reported as placed.
    std::atomic<int> placed{0};
    std::thread thread;

    void run()
    {
        AtomicWriteBatch batch;
        QString reason;
        auto commit = [&] {
            int n = 0;
            const bool ok = batch.commit(&n, &reason);
            placed += n;
            return ok;
        };
        for (;;) {
            std::pair<QString, QByteArray> file;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // The thread leaves only when finishing is set and the queue is empty, so every
                // file handed over before finish() is still taken.
                changed.wait(lock, [this] { return finishing || !waiting.empty(); });
                if (waiting.empty())
                    break;
                file = std::move(waiting.front());
                waiting.pop_front();
            }
            // Sent after the lock is released; it wakes a write() blocked on a full queue.
            changed.notify_all(); // room for the next one
            bool ok = batch.add(file.first, file.second, &reason);
            if (ok && batch.staged() >= filesPerBatch)
                ok = commit();
            if (!ok) {
                // The files before the failed one go in place; the failure's reason is the one told.
                const QString first = reason;
                commit();
                std::lock_guard<std::mutex> lock(mutex);
                failed = true;
                error = first;
                // The files after the failed one are dropped unwritten; later write() calls return
                // false because failed is set.
                waiting.clear();
                break;
            }
        }
        // Places whatever is still staged, usually fewer than filesPerBatch; a reason recorded by
        // an earlier failure is kept.
        if (!commit()) {
            std::lock_guard<std::mutex> lock(mutex);
            if (!failed) {
                failed = true;
                error = reason;
            }
        }
        // Wakes writers still waiting for room, so they see failed or finishing and return false.
        changed.notify_all();
    }
};

BackgroundWriter::BackgroundWriter(int filesPerBatch)
    : d(std::make_unique<State>())
{
    // Zero or a negative count means a commit after every file.
    d->filesPerBatch = qMax(1, filesPerBatch);
    d->thread = std::thread([state = d.get()] { state->run(); });
}

BackgroundWriter::~BackgroundWriter()
{
    finish();
}

bool BackgroundWriter::write(const QString& path, const QByteArray& data)
{
    std::unique_lock<std::mutex> lock(d->mutex);
    // Blocks while kMaxWaiting files are queued.
    d->changed.wait(lock, [this] { return d->failed || d->finishing || d->waiting.size() < kMaxWaiting; });
    if (d->failed || d->finishing)
        return false;
    d->waiting.emplace_back(path, data);
    lock.unlock();
    d->changed.notify_all();
    return true;
}

int BackgroundWriter::placed() const
{
    return d->placed;
}

bool BackgroundWriter::finish(QString* error)
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->finishing = true;
    }
    d->changed.notify_all();
    // After a first finish() the thread is no longer joinable, so a later call, such as the
    // destructor's, only reports the stored result again.
    if (d->thread.joinable())
        d->thread.join();
    if (d->failed && error)
        *error = d->error;
    return !d->failed;
}

} // namespace Cinvara
