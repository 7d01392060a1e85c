#include "ui/ResendUtil.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QAbstractButton>
#include <QLabel>

namespace vantro {

ResendUtil &ResendUtil::instance()
{
    static ResendUtil util;     // made on first use; the language makes that thread-safe
    return util;
}

ResendUtil::ResendUtil() = default;

ResendUtil::~ResendUtil() = default;

void ResendUtil::setBtnResend(QAbstractButton *button)
{
    m_btnResend = button;
}

void ResendUtil::setLbCountDown(QLabel *label)
{
    m_lbCountDown = label;
}

void ResendUtil::reset()
{
    stop();
    start();
}

void ResendUtil::start()
{
    m_stoppedTimer.reset();
    m_secondsLeft = kDuration + 1;
    m_timer = Platform::get().clock->repeating(1000, &m_timerContext, [this] { timeChanged(); });
    timeChanged();      // the first tick at once: the label reads 60 straight away
    startWaiting(true);
}

void ResendUtil::timeChanged()
{
    --m_secondsLeft;
    if (m_secondsLeft <= 0) {
        stop();
        return;
    }
    if (m_lbCountDown)
        m_lbCountDown->setText(QStringLiteral("%1秒后重发").arg(m_secondsLeft));
}

void ResendUtil::stop()
{
    if (m_timer) {
        m_timer->stop();
        // Kept until the next countdown starts: stop() may run inside the timer's own callback.
        m_stoppedTimer = std::move(m_timer);
        m_timer.reset();
    }
    m_secondsLeft = 0;
    startWaiting(false);
}

void ResendUtil::startWaiting(bool waiting)
{
    if (m_lbCountDown)
        m_lbCountDown->setVisible(waiting);
    if (m_btnResend)
        m_btnResend->setVisible(!waiting);
}

} // namespace vantro
