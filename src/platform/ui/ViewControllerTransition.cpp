/*
 * Runs one transition at a time: a step callback receives the progress up to 1, then a done
 * callback is called. run() stores both and either starts the animation or jumps straight to the
 * end value; both ways close in finish(). A generation number ties a deferred end to the run that
 * asked for it.
 */
#include "platform/ui/ViewControllerTransition.h"

#include <QEasingCurve>
#include <QTimer>
#include <QVariantAnimation>

namespace vantro {

namespace {
bool s_animationsEnabled = true;
}

ViewControllerTransition::ViewControllerTransition(QObject *parent)
    : QObject(parent), m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(kDurationMs);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        if (m_running && m_step)
            m_step(value.toReal());
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        // Leave the animation's own signal before the end runs: the end may start
        // the next transition on this very object.
        const quint64 generation = m_generation;
        QTimer::singleShot(0, this, [this, generation] {
            if (m_running && m_generation == generation)
                finish();
        });
    });
}

ViewControllerTransition::~ViewControllerTransition() = default;

void ViewControllerTransition::setAnimationsEnabled(bool enabled)
{
    s_animationsEnabled = enabled;
}

bool ViewControllerTransition::animationsEnabled()
{
    return s_animationsEnabled;
}

void ViewControllerTransition::run(bool animated, Step step, Done done)
{
    // The earlier transition gets its last step and its done call before its callbacks are
    // replaced.
    if (m_running)
        finishNow();
    m_step = std::move(step);
    m_done = std::move(done);
    m_running = true;
    const quint64 generation = ++m_generation;
    if (animated && s_animationsEnabled) {
        if (m_step)
            m_step(0.0);
        m_animation->start();
        return;
    }
    if (m_step)
        m_step(1.0);
    // Even without animation the end waits for the event loop, so the caller of run() gets control
    // back first.
    QTimer::singleShot(0, this, [this, generation] {
        if (m_running && m_generation == generation)
            finish();
    });
}

void ViewControllerTransition::finishNow()
{
    if (m_running)
        finish();
}

void ViewControllerTransition::finish()
{
    m_animation->stop();
    m_running = false;
    // Makes queued ends stale: if the run had number 5, this makes it 6, and a timer holding 5 no
    // longer matches.
    ++m_generation;
    // The callbacks run from locals, because done may call run(), which fills the members again.
    Step step = std::move(m_step);
    Done done = std::move(m_done);
    m_step = {};
    m_done = {};
    if (step)
        step(1.0);
    if (done)
        done();     // last: it may start the next transition
}

} // namespace vantro
