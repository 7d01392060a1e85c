#pragma once

// The medians and the waits on the event loop that the benchmarks share. Header only:
// each benchmark binary is one source file.
#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

inline double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Turns the event loop until done, for at most ten seconds; false when it never was.
inline bool turnUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

} // namespace bench
