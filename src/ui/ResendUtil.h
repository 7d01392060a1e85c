#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QAbstractButton;
class QLabel;

namespace vantro {

class RepeatingTimer;

// The one SMS-code countdown that every screen asking for codes shares: for 60
// seconds after a code was asked for, the screen's resend button is hidden and its
// label reads how many seconds are left. Main thread only.
class ResendUtil {
public:
    static constexpr int kDuration = 60;    // seconds

    static ResendUtil &instance();

    // The current screen's views; each replaces the one bound before. Held weakly:
    // a destroyed view reads as absent.
    void setBtnResend(QAbstractButton *button);
    void setLbCountDown(QLabel *label);

    void reset();   // (re)starts the countdown at 60 seconds
    void stop();    // ends it at once and shows the resend button

    bool isCounting() const { return m_timer != nullptr; }
    int secondsLeft() const { return m_secondsLeft; }

private:
    ResendUtil();
    ~ResendUtil();

    void start();
    void timeChanged();
    void startWaiting(bool waiting);

    QPointer<QAbstractButton> m_btnResend;
    QPointer<QLabel> m_lbCountDown;
    std::shared_ptr<RepeatingTimer> m_timer;
    std::shared_ptr<RepeatingTimer> m_stoppedTimer;
    QObject m_timerContext;     // scopes the timer's callback to this object
    int m_secondsLeft = 0;
};

} // namespace vantro
