/*
 * Gives the personal centre's tests a shown main window with a navigation stack, and helpers to
 * push screens, wait until they are at rest, click on them and read the alert box. The note
 * database is shared with the platform, so a test can fill or inspect what the screens use.
 */
#pragma once

#include "platform/Platform.h"
#include "platform/linux/notes/SqliteSystemNoteStore.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "sandbox/StandIn.h"
#include "support/StandInFixture.h"
#include "support/TempFilePaths.h"
#include "support/TestApp.h"
#include "ui/Button.h"
#include "ui/QTAlertView.h"
#include "ui/QTAlertViewUtil.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QWidget>

#include <memory>
#include <ostream>

// GoogleTest finds this through the argument's namespace, so it has to stay outside vantro, in the
// global one where QString lives. Failures then show the text itself.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace vantro::test {

// The main window, shown, whose root stack starts with a plain first screen (the home
// screen's place), against the test's stand-in, with a real note database; animations
// off. Screens are pushed onto that stack as the personal centre pushes them.
class DriverCentreTest : public StandInFixture {
protected:
    // The note store is in place before any screen exists. The wait at the end matters because
    // clickOn() sends its events to the native window, which must be on display.
    void SetUp() override
    {
        StandInFixture::SetUp();
        ViewController::setAnimationsEnabled(false);
        notes = std::make_shared<SqliteSystemNoteStore>(paths().libraryDir());
        Platform::get().notes = notes;
        window = std::make_unique<Window>();
        window->makeMain();
        home = std::make_shared<ViewController>();
        nav = std::make_shared<NavigationController>(home);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The box and the overlay go first, then the window with its screens, and only then the note
    // store that screens may use.
    void TearDown() override
    {
        QTAlertViewUtil::instance().dismiss();
        ProgressOverlay::dismiss();
        window.reset();
        nav.reset();
        home.reset();
        Platform::get().notes.reset();
        notes.reset();
        StandInFixture::TearDown();
    }

    // Makes the screen itself by default; a test that has to prepare one passes it in. On return
    // the screen is at rest and laid out.
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen = std::make_shared<Screen>())
    {
        nav->pushViewController(screen, false);
        settle();
        return screen;
    }

    void settle()
    {
        EXPECT_TRUE(waitUntil([this] { return !window->isInTransition() && !nav->isInTransition(); }));
        // Positions are final only after this, and clickOn() computes its target from them.
        layoutIfNeeded(window.get());
    }

    std::shared_ptr<ViewController> top() const { return nav->topViewController(); }

    // A click through the window system, landing on whatever the window shows there.
    void clickOn(QWidget *widget)
    {
        // The widget must also lie inside the window, since mapTo() needs one of its ancestors.
        ASSERT_TRUE(widget);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window.get(), widget->rect().center()));
    }

    bool alertShowing() const { return QTAlertViewUtil::instance().isShowing(); }
    QString alertText() const
    {
        // A null text when no box shows, so a test can compare without asking first.
        return alertShowing() ? QTAlertViewUtil::instance().alertView()->lbMessage()->text() : QString();
    }
    bool alertHasCancel() const { return alertShowing() && QTAlertViewUtil::instance().alertView()->showCanelButton; }
    // Needs a showing box, as does the cancel variant: neither checks for one before reaching into
    // it.
    void tapAlertDone() { clickOn(QTAlertViewUtil::instance().alertView()->btnDone()); }
    void tapAlertCancel() { clickOn(QTAlertViewUtil::instance().alertView()->btnCancel()); }

    std::shared_ptr<SqliteSystemNoteStore> notes;
    std::unique_ptr<Window> window;
    std::shared_ptr<ViewController> home;
    std::shared_ptr<NavigationController> nav;
};

} // namespace vantro::test
