#pragma once

#include <QObject>

#include <functional>

class QVariantAnimation;

namespace vantro {

// Drives one visual transition of the screen layer (a slide of a screen, the bar
// showing or hiding): a step callback with the progress from 0 to 1, then the end.
// Without animation the last step comes at once and the end on the next turn of the
// event loop, so that the end never runs inside the call that asked for it.
class ViewControllerTransition : public QObject {
    Q_OBJECT
public:
    using Step = std::function<void(qreal progress)>;
    using Done = std::function<void()>;

    static constexpr int kDurationMs = 250;

    explicit ViewControllerTransition(QObject *parent);
    ~ViewControllerTransition() override;

    // Finishes a transition still running, then starts this one.
    void run(bool animated, Step step, Done done);
    // Jumps to the end at once: the last step, then the end.
    void finishNow();
    bool isRunning() const { return m_running; }

    // One switch for every animation of the screen layer; tests turn it off so that
    // nothing waits on the wall clock.
    static void setAnimationsEnabled(bool enabled);
    static bool animationsEnabled();

private:
    void finish();

    QVariantAnimation *m_animation;
    Step m_step;
    Done m_done;
    bool m_running = false;
    quint64 m_generation = 0;
};

} // namespace vantro
