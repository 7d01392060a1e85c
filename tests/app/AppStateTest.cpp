/*
 * Checks which events an application state reports on its way from one state to another, first on
 * the fake and then on the Linux one with a real window. A shared listener writes each event as a
 * word into a log, and the tests compare the log with the expected order. Opened URLs, the badge
 * and background tasks are checked as well.
 */
#include "platform/linux/LinuxAppState.h"
#include "support/FakeAppState.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>
#include <QWidget>

using namespace vantro;
using namespace vantro::test;

namespace {

// Writes each event of the shell into a log.
void listen(AppState &app, QStringList &log)
{
    // The handlers keep a reference to the log, so it must outlive the last event.
    app.setDidBecomeActiveHandler([&log] { log << "active"; });
    app.setWillResignActiveHandler([&log] { log << "resign"; });
    app.setDidEnterBackgroundHandler([&log] { log << "background"; });
}

TEST(AppStateEvents, RunInThePlatformsOrderOnTheWayToEachState)
{
    using S = AppState::State;
    // Leaving Active reports "resign" even when the goal is Background, while Inactive to
    // Background reports only "background". Going from Background to Inactive, or staying in the
    // same state, reports nothing.
    struct Case {
        S from, to;
        QStringList events;
    } cases[] = {
        {S::Inactive, S::Active, {"active"}},
        {S::Active, S::Inactive, {"resign"}},
        {S::Active, S::Background, {"resign", "background"}},
        {S::Background, S::Active, {"active"}},
        {S::Inactive, S::Background, {"background"}},
        {S::Background, S::Inactive, {}},
        {S::Active, S::Active, {}},
    };
    for (const auto &c : cases) {
        // Names the failing row by two digits, the state it starts from and the one it goes to.
        SCOPED_TRACE(int(c.from) * 10 + int(c.to));
        FakeAppState app;
        // Set before the listener is attached, so that reaching the starting state leaves nothing
        // in the log.
        app.setState(c.from);
        QStringList log;
        listen(app, log);
        app.setState(c.to);
        EXPECT_EQ(log, c.events);
        EXPECT_EQ(app.applicationState(), c.to);
        EXPECT_EQ(app.isActive(), c.to == S::Active);
    }
}

TEST(AppStateEvents, AnOpenedUrlGoesToTheShellsHandlerOnly)
{
    FakeAppState app;
    // With no handler set, the URL counts as not handled.
    EXPECT_FALSE(app.openUrl(QUrl("com.kelmar.vantro://safepay/"), "x"));
    QList<QPair<QUrl, QString>> opened;
    app.setOpenUrlHandler([&](const QUrl &url, const QString &source) {
        opened.append({url, source});
        return true;
    });
    EXPECT_TRUE(app.openUrl(QUrl("com.kelmar.vantro://pay/?req=launch"), "com.tencent.xin"));
    // Fatal, because the lines below read the first entry.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].first, QUrl("com.kelmar.vantro://pay/?req=launch"));
    EXPECT_EQ(opened[0].second, "com.tencent.xin");
}

TEST(LinuxAppStateTest, FollowsTheWindowsFocusAndMinimisation)
{
    LinuxAppState app;
    QStringList log;
    listen(app, log);
    QWidget window;
    window.resize(100, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The application state may follow the window's activation a little later, hence a second
    // wait.
    ASSERT_TRUE(waitUntil([&] { return app.isActive(); }));
    EXPECT_EQ(log, QStringList{"active"});

    window.showMinimized();
    ASSERT_TRUE(waitUntil([&] { return app.applicationState() == AppState::State::Background; }));
    EXPECT_EQ(log, (QStringList{"active", "resign", "background"}));

    window.showNormal();
    window.activateWindow();
    ASSERT_TRUE(waitUntil([&] { return app.isActive(); }));
    // Only the last entry is compared, so other events on the way back would not fail the test.
    EXPECT_EQ(log.last(), "active");
}

TEST(LinuxAppStateTest, HoldsTheBadgeAndHandsOutBackgroundTasksThatNeverExpire)
{
    LinuxAppState app;
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    app.setApplicationIconBadgeNumber(3);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 3);
    bool expired = false;
    const auto first = app.beginBackgroundTask([&] { expired = true; });
    // An empty expiry handler must be accepted and still give a valid task.
    const auto second = app.beginBackgroundTask({});
    EXPECT_NE(first, AppState::kInvalidBackgroundTask);
    EXPECT_NE(second, AppState::kInvalidBackgroundTask);
    EXPECT_NE(first, second);
    app.endBackgroundTask(first);
    app.endBackgroundTask(second);
    // Looked at after both tasks have ended, so ending a task must not run its expiry handler
    // either.
    EXPECT_FALSE(expired);
}

} // namespace
