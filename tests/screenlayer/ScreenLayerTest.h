#pragma once

#include "platform/ui/ViewController.h"
#include "support/NavigationWindowTest.h"

#include <QStringList>

#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace vantro::test {

// A screen that writes each step of its life into a shared log: "B.willAppear(anim)".
class LoggingScreen : public ViewController {
    VANTRO_VIEW_CONTROLLER(LoggingScreen)
public:
    LoggingScreen(QString name, QStringList &log) : m_name(std::move(name)), m_log(log) {}

    QString name() const { return m_name; }

protected:
    void viewDidLoad() override { m_log << m_name + ".load"; }
    void viewWillAppear(bool animated) override { note("willAppear", animated); }
    void viewDidAppear(bool animated) override { note("didAppear", animated); }
    void viewWillDisappear(bool animated) override { note("willDisappear", animated); }
    void viewDidDisappear(bool animated) override { note("didDisappear", animated); }

private:
    void note(const char *step, bool animated)
    {
        m_log << m_name + "." + QLatin1String(step) + (animated ? "(anim)" : "");
    }

    QString m_name;
    QStringList &m_log;
};

// A shown window whose root is a navigation stack with the screen "A"; animations off.
class ScreenLayerTest : public NavigationWindowTest<LoggingScreen> {};

} // namespace vantro::test
