/*
 * Runs the same callable on several threads, the calling one included, and returns once all have
 * finished. The callable gets no arguments, so it must share out the items itself.
 */
#include "platform/Threads.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

void RunOnThreads(int threads, const std::function<void()>& work)
{
    std::mutex thrownLock;
    std::exception_ptr thrown;
    auto run = [&] {
        // An exception leaving a helper thread would end the program, so the first one caught is
        // kept for the caller.
        try {
            work();
        } catch (...) {
            const std::lock_guard<std::mutex> lock(thrownLock);
            if (!thrown)
                thrown = std::current_exception();
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(size_t(std::max(threads - 1, 0)));
    for (int t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(run);
        } catch (const std::system_error&) {
            break; // no more threads to be had: those running share the work
        }
    }
    run();
    // Helpers use this function's locals by reference, so they are joined before anything is
    // rethrown.
    for (std::thread& helper : helpers)
        helper.join();
    if (thrown)
        std::rethrow_exception(thrown);
}

int UsefulThreads(qsizetype items, int max)
{
    const qsizetype most = std::min<qsizetype>(std::max(max, 1), std::max<qsizetype>(items, 1));
    // hardware_concurrency() may return 0, which becomes 1. With 3 items, max 8 and 16 cores the
    // result is 3.
    return int(std::clamp<qsizetype>(qsizetype(std::thread::hardware_concurrency()), 1, most));
}
