#include "platform/linux/QtClock.h"

#include <QObject>
#include <QTimer>

namespace vantro {

namespace {

class QtRepeatingTimer : public RepeatingTimer {
public:
    QtRepeatingTimer(int ms, const QObject *context, std::function<void()> fn)
    {
        m_timer.setInterval(ms);
        m_timer.setTimerType(Qt::PreciseTimer);    // a 300 s timer may not drift by 15 s
        // Without a context the timer itself guards the call: it dies with the handle.
        QObject::connect(&m_timer, &QTimer::timeout, context ? context : &m_timer, std::move(fn));
        m_timer.start();
    }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

} // namespace

QDateTime QtClock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 QtClock::msecsSinceEpoch() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

void QtClock::singleShot(int ms, const QObject *context, std::function<void()> fn)
{
    if (context)
        QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(fn));
    else
        QTimer::singleShot(ms, Qt::PreciseTimer, std::move(fn));
}

std::shared_ptr<RepeatingTimer> QtClock::repeating(int ms, const QObject *context, std::function<void()> fn)
{
    return std::make_shared<QtRepeatingTimer>(ms, context, std::move(fn));
}

} // namespace vantro
