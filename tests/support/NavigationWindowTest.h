#pragma once

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/PlatformTest.h"
#include "support/TestApp.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>
#include <vector>

namespace vantro::test {

// The main window, shown, whose root is a navigation stack with the first screen "A";
// animations off, so that each step settles in a few turns of the event loop. Screen
// is made with its name and the shared log: Screen(QString name, QStringList &log).
template <class Screen>
class NavigationWindowTest : public PlatformTest {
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
        PlatformTest::TearDown();
    }

    std::shared_ptr<Screen> screen(const QString &name) { return std::make_shared<Screen>(name, log); }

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
    // the window shows at that point: the bar, an overlay, the message box.
    void clickAt(const QPoint &windowPos)
    {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, windowPos);
    }
    void clickOn(QWidget *widget) { clickAt(widget->mapTo(window.get(), widget->rect().center())); }

    QStringList log;
    std::unique_ptr<Window> window;
    std::shared_ptr<Screen> a;
    std::shared_ptr<NavigationController> nav;
};

} // namespace vantro::test
