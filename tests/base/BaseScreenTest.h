#pragma once

#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Window.h"
#include "support/PlatformTest.h"
#include "support/TestApp.h"
#include "ui/BaseViewController.h"
#include "ui/QTAlertViewUtil.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

namespace vantro::test {

// A screen of the screen base that logs its steps ("B.willDisappear(anim)") and what
// the base had done by the end of each: whether a field of its view still had the
// focus when it was about to disappear, whether the overlay still showed then and
// after it had disappeared.
class ProbeScreen : public BaseViewController {
    VANTRO_VIEW_CONTROLLER(ProbeScreen)
public:
    ProbeScreen(QString name, QStringList &log) : m_name(std::move(name)), m_log(log) {}

    bool focusAfterWillDisappear = false;
    bool overlayAfterWillDisappear = false;
    bool overlayAfterDidDisappear = true;
    std::function<void()> onLoad;   // more of the screen's own set-up

protected:
    void viewDidLoad() override
    {
        BaseViewController::viewDidLoad();
        m_log << m_name + ".load";
        if (onLoad)
            onLoad();
    }
    void viewWillAppear(bool animated) override
    {
        BaseViewController::viewWillAppear(animated);
        note("willAppear", animated);
    }
    void viewDidAppear(bool animated) override
    {
        BaseViewController::viewDidAppear(animated);
        note("didAppear", animated);
    }
    void viewWillDisappear(bool animated) override
    {
        BaseViewController::viewWillDisappear(animated);
        QWidget *focus = QApplication::focusWidget();
        focusAfterWillDisappear = focus && view()->isAncestorOf(focus);
        overlayAfterWillDisappear = ProgressOverlay::isShowing();
        note("willDisappear", animated);
    }
    void viewDidDisappear(bool animated) override
    {
        BaseViewController::viewDidDisappear(animated);
        overlayAfterDidDisappear = ProgressOverlay::isShowing();
        note("didDisappear", animated);
    }

private:
    void note(const char *step, bool animated)
    {
        m_log << m_name + "." + QLatin1String(step) + (animated ? "(anim)" : "");
    }

    QString m_name;
    QStringList &m_log;
};

// The main window, shown, with a navigation stack whose first screen is the probe "A";
// slides off, so that each step settles in a few turns of the event loop.
class BaseScreenTest : public PlatformTest {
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
        QTAlertViewUtil::instance().dismiss();
        ProgressOverlay::dismiss();
        window.reset();
        ViewController::setAnimationsEnabled(true);
        PlatformTest::TearDown();
    }

    std::shared_ptr<ProbeScreen> screen(const QString &name) { return std::make_shared<ProbeScreen>(name, log); }

    std::shared_ptr<ProbeScreen> push(const QString &name)
    {
        auto next = screen(name);
        nav->pushViewController(next, true);
        settle();
        return next;
    }

    void settle()
    {
        ASSERT_TRUE(waitUntil([this] { return !window->isInTransition() && !nav->isInTransition(); }));
    }

    // Clicks that go through the window system, so that they land on whatever the
    // window shows at that point: the bar, an overlay, the message box.
    void clickAt(const QPoint &windowPos) { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, windowPos); }
    void clickOn(QWidget *widget) { clickAt(widget->mapTo(window.get(), widget->rect().center())); }

    QStringList log;
    std::unique_ptr<Window> window;
    std::shared_ptr<ProbeScreen> a;
    std::shared_ptr<NavigationController> nav;
};

} // namespace vantro::test
