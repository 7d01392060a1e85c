#pragma once

#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace vantro {

class ViewController;

// The waiting changes of a screen container (a navigation stack, the window): each call
// changes the container's list at once and adds its completion and the screens it took
// off to one batch; the container's process step runs on a later turn of the event loop,
// once however often it was asked for, and takes the whole batch into one transition.
class TransitionQueue {
public:
    using Completion = std::function<void()>;

    struct Batch {
        std::vector<Completion> completions;
        std::vector<std::shared_ptr<ViewController>> released;   // kept until the completions ran
        bool animated = false;
        bool any = false;
    };
    // One transition from the screen on display to the next.
    struct Step {
        std::shared_ptr<ViewController> from;
        std::shared_ptr<ViewController> to;
        Batch batch;
        bool forward = true;     // `to` comes in (a push, a presentation)
        bool lifecycle = false;  // appearance calls are made

        // The screens that may leave the display as it ends: those released, then `from`.
        std::vector<std::shared_ptr<ViewController>> leaving() const;
    };

    // process runs on context's thread and never after context is gone.
    TransitionQueue(QObject *context, std::function<void()> process);

    // The last call's animated flag counts for the batch.
    void enqueue(bool animated, Completion completion, std::vector<std::shared_ptr<ViewController>> released);
    // A change with no screens or completion of its own (the window shown or hidden).
    void markChanged();
    void scheduleProcess();

    bool hasPending() const { return m_pending.any; }
    const Batch &pending() const { return m_pending; }
    // True while a change waits or the process step is asked for.
    bool isWaiting() const { return m_pending.any || m_processScheduled; }
    // A new step that takes the waiting batch; the queue starts empty again.
    std::unique_ptr<Step> takePending();

private:
    QObject *m_context;
    std::function<void()> m_process;
    Batch m_pending;
    bool m_processScheduled = false;
};

} // namespace vantro
