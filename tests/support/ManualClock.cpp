/*
 * Keeps time as a start plus elapsed milliseconds, and timers as a list of entries due at elapsed
 * values. advance(), fireNext() and runAll() all find the next entry with earliest(), which first
 * drops dead ones, and run it with fireAt(), which moves time to its due point. Because due times
 * don't depend on the date, setNow() can change the date without disturbing them.
 */
#include "support/ManualClock.h"

#include <algorithm>
#include <limits>

namespace vantro::test {

// Shares only the flag with its entry, not the clock, so it may outlive the clock; the entry
// itself stays listed until the next prune().
struct ManualClock::Handle : RepeatingTimer {
    explicit Handle(std::shared_ptr<State> s) : state(std::move(s)) {}
    ~Handle() override { stop(); }
    void stop() override { state->active = false; }
    std::shared_ptr<State> state;
};

bool ManualClock::Entry::alive() const
{
    if (state && !state->active)
        return false;
    // A QPointer turns null when its object dies, which would look just like a timer made without
    // a context; hasContext tells the two apart.
    return !hasContext || !context.isNull();
}

QDateTime ManualClock::defaultStart()
{
    return QDateTime(QDate(2024, 1, 15), QTime(9, 0));
}

ManualClock::ManualClock(QDateTime start) : m_start(std::move(start)) {}

ManualClock::~ManualClock() = default;

QDateTime ManualClock::now() const
{
    return m_start.addMSecs(m_elapsedMs);
}

void ManualClock::setNow(const QDateTime &time)
{
    // Moves the start so that start plus elapsed gives the new time: with 5000 ms elapsed it
    // becomes time minus 5 s.
    m_start = time.addMSecs(-m_elapsedMs);
}

void ManualClock::singleShot(int ms, const QObject *context, std::function<void()> fn)
{
    add(m_elapsedMs + std::max(ms, 0), 0, context, std::move(fn), nullptr);
}

std::shared_ptr<RepeatingTimer> ManualClock::repeating(int ms, const QObject *context, std::function<void()> fn)
{
    auto state = std::make_shared<State>();
    const int interval = std::max(ms, 1);   // a zero interval would never let time move on
    add(m_elapsedMs + interval, interval, context, std::move(fn), state);
    return std::make_shared<Handle>(state);
}

void ManualClock::add(qint64 dueMs, int intervalMs, const QObject *context, std::function<void()> fn,
                      std::shared_ptr<State> state)
{
    m_entries.push_back({dueMs, m_nextSeq++, intervalMs, context != nullptr, QPointer<const QObject>(context),
                         std::move(fn), std::move(state)});
}

void ManualClock::prune()
{
    std::erase_if(m_entries, [](const Entry &e) { return !e.alive(); });
}

std::vector<ManualClock::Entry>::iterator ManualClock::earliest(qint64 limitMs)
{
    // Has to come before the search, since erasing invalidates iterators. The one returned holds
    // only until the list changes again.
    prune();
    auto best = m_entries.end();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->dueMs > limitMs)
            continue;
        if (best == m_entries.end() || it->dueMs < best->dueMs || (it->dueMs == best->dueMs && it->seq < best->seq))
            best = it;
    }
    return best;
}

bool ManualClock::fireAt(std::vector<Entry>::iterator it)
{
    m_elapsedMs = std::max(m_elapsedMs, it->dueMs);
    std::function<void()> fn;
    if (it->intervalMs > 0) {
        fn = it->fn;                                // stays for the next round
        // Rescheduled before the callback runs, and from the due time: advance(35) with an
        // interval of 10 fires at 10, 20 and 30 and leaves the next at 40. The new seq puts it
        // behind timers already waiting for the same moment.
        it->dueMs += it->intervalMs;
        it->seq = m_nextSeq++;
    } else {
        // Moved out and erased first, because a callback that adds timers may reallocate the list.
        fn = std::move(it->fn);
        m_entries.erase(it);
    }
    if (fn)
        fn();                                       // may add or stop timers
    return true;
}

void ManualClock::advance(qint64 ms)
{
    const qint64 target = m_elapsedMs + std::max<qint64>(ms, 0);
    for (;;) {
        // Searched afresh each round, so timers made by a callback fire too if they fall due by
        // the target.
        auto it = earliest(target);
        if (it == m_entries.end())
            break;
        fireAt(it);
    }
    // A callback may itself have advanced past the target; time must not step back.
    m_elapsedMs = std::max(m_elapsedMs, target);
}

bool ManualClock::fireNext()
{
    auto it = earliest(std::numeric_limits<qint64>::max());
    if (it == m_entries.end())
        return false;
    return fireAt(it);
}

int ManualClock::runAll(int maxFirings)
{
    int fired = 0;
    // Repeating timers alone don't keep the loop going, or it would end only at maxFirings.
    while (fired < maxFirings && pendingSingleShots() > 0 && fireNext())
        ++fired;
    return fired;
}

int ManualClock::pending() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return e.alive(); }));
}

int ManualClock::pendingSingleShots() const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [](const Entry &e) { return e.alive() && e.intervalMs == 0; }));
}

int ManualClock::pendingRepeating() const
{
    return pending() - pendingSingleShots();
}

qint64 ManualClock::msUntilNext() const
{
    qint64 best = -1;
    for (const Entry &e : m_entries)
        if (e.alive() && (best < 0 || e.dueMs - m_elapsedMs < best))
            best = e.dueMs - m_elapsedMs;
    return best < 0 ? -1 : std::max<qint64>(best, 0);
}

} // namespace vantro::test
