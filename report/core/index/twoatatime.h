#pragma once

#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <cstddef>

// Whether work on `count` items goes two at a time: there is more than one,
// and two processors to take them.
inline bool goesTwoAtATime(std::size_t count)
{
    return count > 1 && QThread::idealThreadCount() > 1;
}

// Calls work(i) for each i below `count`, two at a time where
// goesTwoAtATime(count). This thread takes its share, so that a single item
// costs no thread.
template<class Work>
void forEachTwoAtATime(std::size_t count, const Work &work)
{
    std::atomic<std::size_t> next = 0;
    const auto takeOn = [&] {
        for (std::size_t at = next++; at < count; at = next++)
            work(at);
    };
    QThreadPool pool;
    if (goesTwoAtATime(count))
        pool.start(takeOn);
    takeOn();
    pool.waitForDone();
}
