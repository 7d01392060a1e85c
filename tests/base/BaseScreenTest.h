#pragma once

#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "support/NavigationWindowTest.h"
#include "ui/BaseViewController.h"
#include "ui/QTAlertViewUtil.h"

#include <QApplication>
#include <QStringList>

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

// The main window, shown, with a navigation stack whose first screen is the probe "A".
class BaseScreenTest : public NavigationWindowTest<ProbeScreen> {
protected:
    void TearDown() override
    {
        QTAlertViewUtil::instance().dismiss();
        ProgressOverlay::dismiss();
        NavigationWindowTest::TearDown();
    }

    std::shared_ptr<ProbeScreen> push(const QString &name)
    {
        auto next = screen(name);
        nav->pushViewController(next, true);
        settle();
        return next;
    }
};

} // namespace vantro::test
