/*
 * Collects container changes into one batch and schedules a single deferred run of the process
 * callback for them. Both enqueue() and markChanged() mark the batch and schedule; takePending()
 * hands it over as a new step.
 */
#include "platform/ui/TransitionQueue.h"

#include <QTimer>

#include <utility>

namespace vantro {

std::vector<std::shared_ptr<ViewController>> TransitionQueue::Step::leaving() const
{
    std::vector<std::shared_ptr<ViewController>> gone = batch.released;
    if (from)
        gone.push_back(from);
    return gone;
}

TransitionQueue::TransitionQueue(QObject *context, std::function<void()> process)
    : m_context(context), m_process(std::move(process))
{
}

void TransitionQueue::enqueue(bool animated, Completion completion,
                              std::vector<std::shared_ptr<ViewController>> released)
{
    m_pending.any = true;
    m_pending.animated = animated;
    if (completion)
        m_pending.completions.push_back(std::move(completion));
    for (auto &vc : released)
        m_pending.released.push_back(std::move(vc));
    scheduleProcess();
}

void TransitionQueue::markChanged()
{
    m_pending.any = true;
    scheduleProcess();
}

void TransitionQueue::scheduleProcess()
{
    if (m_processScheduled)
        return;
    m_processScheduled = true;
    QTimer::singleShot(0, m_context, [this] {
        // Cleared before the callback, so that a change made inside it can schedule another run.
        m_processScheduled = false;
        m_process();
    });
}

std::unique_ptr<TransitionQueue::Step> TransitionQueue::takePending()
{
    auto step = std::make_unique<Step>();
    // A plain move would empty the vectors but leave the two flags as they were; the exchange
    // resets them too.
    step->batch = std::exchange(m_pending, Batch{});
    return step;
}

} // namespace vantro
