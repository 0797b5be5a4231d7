#pragma once
// Work shared out over threads for the time of one call.
#include <QtGlobal>
#include <atomic>
#include <functional>

// Runs work on up to threads threads at once, the calling thread among them, and returns once every run has
// returned. Fewer run where the system gives no more threads; with threads below 2 work runs once, here. The runs
// share out the work among themselves (an index taken from an atomic counter, say). The first exception that a
// run throws is thrown here, once all have returned.
void RunOnThreads(int threads, const std::function<void()>& work);

// How many threads a piece of work of so many items can usefully run on: the processors the system has, at most max
// and at most one per item (at least one).
int UsefulThreads(qsizetype items, int max);

// The items [0, count) of a piece of work, handed out one at a time to the threads that share it, until all are
// taken or a thread stops the rest (a failure that makes their work useless).
class TWorkItems {
public:
    explicit TWorkItems(qsizetype count) : FCount(count) {}
    // The next item not yet taken; false once all are taken or the work is stopped.
    bool Take(qsizetype& item)
    {
        if (FStopped)
            return false;
        item = FNext++;
        return item < FCount;
    }
    void Stop() { FStopped = true; }
    bool Stopped() const { return FStopped; }

private:
    const qsizetype FCount;
    std::atomic<qsizetype> FNext{0};
    std::atomic<bool> FStopped{false};
};
