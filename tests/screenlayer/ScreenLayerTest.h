#pragma once

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/PlatformTest.h"
#include "support/TestApp.h"

#include <QStringList>
#include <QTest>

#include <memory>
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
class ScreenLayerTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ViewController::setAnimationsEnabled(false);
        window = std::make_unique<Window>();
        window->makeMain();
        a = screen("A");
        nav = std::make_shared<NavigationController>(a);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        settle();
        log.clear();
    }

    void TearDown() override
    {
        window.reset();
        ViewController::setAnimationsEnabled(true);
        PlatformTest::TearDown();
    }

    std::shared_ptr<LoggingScreen> screen(const QString &name) { return std::make_shared<LoggingScreen>(name, log); }

    // Waits until the window and every stack on it have caught up.
    void settle()
    {
        ASSERT_TRUE(waitUntil([this] { return !busy(); }));
    }

    bool busy() const
    {
        if (window->isInTransition())
            return true;
        std::vector<std::shared_ptr<ViewController>> shown = window->presentedViewControllers();
        shown.push_back(window->rootViewController());
        for (const auto &vc : shown) {
            if (auto stack = std::dynamic_pointer_cast<NavigationController>(vc); stack && stack->isInTransition())
                return true;
        }
        return false;
    }

    // A left click that goes through the window system, so that it lands on whatever
    // the window shows at that point (overlays included).
    void clickAt(const QPoint &windowPos)
    {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, windowPos);
    }
    void clickOn(QWidget *widget) { clickAt(widget->mapTo(window.get(), widget->rect().center())); }

    QStringList log;
    std::unique_ptr<Window> window;
    std::shared_ptr<LoggingScreen> a;
    std::shared_ptr<NavigationController> nav;
};

} // namespace vantro::test
