/*
 * Feeds hand-built push payloads to JPushHandler and checks what comes out: the alert sound, a log
 * line, a posted notification, a stored system note or a forced logout. PushDispatch covers
 * payloads that leave the session as it was, while ForcedLogout launches an AppDelegate so that
 * the screen stack, the alert box, the preferences and the credentials can be watched together.
 * Both read the posts that DispatchFixture records in posted. Where order matters, onPost looks at
 * the app's state in the middle of a dispatch, because the end state alone could not show it.
 */
#include "app/AppDelegate.h"
#include "dispatch/DispatchFixture.h"
#include "platform/Platform.h"
#include "platform/linux/notes/SqliteSystemNoteStore.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "session/JPushHandler.h"
#include "session/UserAction.h"
#include "support/ConsoleCapture.h"
#include "support/FakeAppState.h"
#include "support/FakeSoundPlayer.h"
#include "support/LogFileReader.h"
#include "support/ManualClock.h"
#include "support/MemoryCredentialStore.h"
#include "support/MemoryPreferences.h"
#include "support/TestApp.h"
#include "ui/QTAlertView.h"
#include "ui/QTAlertViewUtil.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>

using namespace vantro;
using namespace vantro::test;

namespace {

// The log test searches its output for B1001, so that booking number has to stay in the text.
const QString kOffer = QStringLiteral(R"({"op":"bk_inf","bkId":"B1001","num":"2","fromX":"34.7466","fromY":"113.6253"})");

// Adds nothing to the fixture. It gives these tests a suite apart from ForcedLogout, whose SetUp
// launches the application.
class PushDispatch : public DispatchFixture {};

// No logIn() comes first, so the posts are shown to go out without a session.
TEST_F(PushDispatch, EachKnownOpPostsItsNotificationWithTheWholePayload)
{
    struct Case {
        QString from;
        QString posted;
    } cases[] = {
        {kOffer, "kNoteReceOrder"},
        {R"({"op":"bk_cancle","bkId":"B1001"})", "kNoteCancelOrder"},
        {R"({"op":"bk_cancle"})", "kNoteCancelOrder"},      // no booking fields: posted all the same
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from.toStdString());
        // Emptied for each case so that posted[0] is this case's post; otherwise the second round
        // would already compare two names with one.
        posted.clear();
        const QVariantMap push = payload(c.from);
        JPushHandler::instance().handlerJPush(push);
        // Has to stop the test on failure, since the next line indexes the first entry.
        ASSERT_EQ(postedNames(), QStringList{c.posted});
        // Observers get the map as it was delivered, with the JSON still a text under "from" and
        // not split into its members.
        EXPECT_EQ(posted[0].userInfo, push);
    }
    // The dispatcher looks at neither login nor duty.
    EXPECT_FALSE(UserAction::isLogin());
}

TEST_F(PushDispatch, UnknownOpsAndUnreadableTextsDoNothingAfterTheSoundAndTheLog)
{
    // Login, password and auto-login are set up first because a forced logout would clear all
    // three. A near miss such as "Relogin" that was taken for the real op would therefore show in
    // the checks after the loop.
    logIn();
    credentials().setPassword(QStringLiteral("secret"));
    prefs().setValue(QStringLiteral("AutoLogin"), true);
    const QVariantMap cases[] = {
        payload(R"({"op":"Relogin","msg":"x"})"),       // ops are compared exactly
        payload(R"({"op":"RELOGIN","msg":"x"})"),
        payload(R"({"op":"BK_INF"})"),
        payload(R"({"op":"sysnotify","msg":"x"})"),
        payload(R"({"op":"bk_inf "})"),
        payload(R"({"op":"order_new"})"),
        payload(R"({"msg":"no op"})"),
        payload(R"(op=relogin)"),                        // not JSON
        payload(R"(["relogin"])"),                      // JSON, but no object
        payload(R"({"op":"relogin","msg":{"text":"x"}})"),  // a member that does not map
        payload(QString()),
        {{QStringLiteral("_j_msgid"), 1}},               // no "from" at all
        {{QStringLiteral("from"), QVariantMap{{QStringLiteral("op"), QStringLiteral("relogin")}}}},   // not a text
    };
    // Zero-based in the trace, then raised before the counts are compared: after the third payload
    // there must be exactly 3 sounds and 3 log lines, so a payload that adds none, or two, fails
    // at its own index.
    int n = 0;
    for (const QVariantMap &push : cases) {
        SCOPED_TRACE(n);
        JPushHandler::instance().handlerJPush(push);
        ++n;
        EXPECT_EQ(sound->record().played.size(), n);
        EXPECT_EQ(LogFileReader::lines().size(), n);
    }
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_TRUE(UserAction::isLogin());
    EXPECT_EQ(credentials().password(), QStringLiteral("secret"));
    EXPECT_TRUE(prefs().value(QStringLiteral("AutoLogin")).toBool());
    // T-SESSION is the token that logIn() uses when it is given none, so a note stored by mistake
    // would be listed here.
    EXPECT_TRUE(notes->notesFor(QStringLiteral("T-SESSION")).isEmpty());
    EXPECT_FALSE(QTAlertViewUtil::instance().isShowing());
}

// The state decides only about the sound; the notification is posted in all three states.
TEST_F(PushDispatch, TheAlertSoundPlaysOnlyWhileTheApplicationIsActive)
{
    struct Case {
        AppState::State state;
        int plays;
    } cases[] = {
        {AppState::State::Active, 1},
        {AppState::State::Inactive, 0},
        {AppState::State::Background, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.state));
        // The record grows over the whole test, so each case is judged by the difference: 0 to 1
        // for Active, then 1 to 1 for the other two.
        const int before = int(sound->record().played.size());
        appState->setState(c.state);
        JPushHandler::instance().handlerJPush(payload(kOffer));
        EXPECT_EQ(sound->record().played.size() - before, c.plays);
        EXPECT_EQ(postedNames().last(), QStringLiteral("kNoteReceOrder"));
    }
    EXPECT_EQ(sound->record().played, QStringList{"alert"});
    EXPECT_EQ(posted.size(), 3);
}

TEST_F(PushDispatch, EachPushWritesOneLogLineAndOneConsoleNote)
{
    JPushHandler::instance().handlerJPush(payload(kOffer));

    const QStringList messages = LogFileReader::messages();
    ASSERT_EQ(messages.size(), 1);
    // The line number is matched as any digits, so moving code inside the handler does not break
    // the test. The group captures the logged payload, and since the dot stops at a newline, a
    // payload spread over several lines would not match.
    static const QRegularExpression form(QStringLiteral(R"(^JPushHandler::handlerJPush \[Line \d+\] 收到推送:(.*)$)"));
    const QRegularExpressionMatch match = form.match(messages[0]);
    ASSERT_TRUE(match.hasMatch()) << messages[0].toStdString();
    EXPECT_TRUE(match.captured(1).contains(QStringLiteral("B1001")));
    EXPECT_TRUE(match.captured(1).contains(QStringLiteral("from")));

    // Hides the fixture's note store within this test: these are console lines. They are picked by
    // their prefix, so other console output does not disturb the count.
    QStringList notes;
    for (const QString &note : console().notes())
        if (note.startsWith(QStringLiteral("收到推送JPUSH : ")))
            notes << note;
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes[0].contains(QStringLiteral("B1001")));
}

// ---- system notes

TEST_F(PushDispatch, ASystemNoteWhileLoggedInIsStoredBeforeItIsPosted)
{
    logIn(QStringLiteral("T-ALPHA"));
    // 999 ms past the second tells cutting from rounding: rounding would give 1700000001.
    clock().setNow(QDateTime::fromSecsSinceEpoch(1700000000).addMSecs(999));
    QList<SystemNoteModel> storedWhenPosted;
    // Reads the database from inside the post, where an observer would. If the note were stored
    // only after posting, this list would be empty and the size check below would fail.
    onPost = [&](const Posted &) { storedWhenPosted = notes->notesFor(QStringLiteral("T-ALPHA")); };

    const QVariantMap push = payload(R"({"op":"sysNotify","msg":"明日系统维护"})");
    JPushHandler::instance().handlerJPush(push);

    ASSERT_EQ(postedNames(), QStringList{"kNoteSystemNote"});
    EXPECT_EQ(posted[0].userInfo, push);
    ASSERT_EQ(storedWhenPosted.size(), 1);
    const SystemNoteModel note = storedWhenPosted[0];
    EXPECT_EQ(note.pk, 1700000000);      // whole seconds, the fraction cut off
    EXPECT_EQ(note.msg, QStringLiteral("明日系统维护"));
    EXPECT_EQ(note.token, QStringLiteral("T-ALPHA"));
    EXPECT_TRUE(note.isNew);
    // The store returns 0 as the id of a note it could not add, so a stored note must carry
    // another value.
    EXPECT_NE(note.id, 0);
}

TEST_F(PushDispatch, ASystemNoteWhileLoggedOutIsDropped)
{
    JPushHandler::instance().handlerJPush(payload(R"({"op":"sysNotify","msg":"明日系统维护"})"));
    EXPECT_TRUE(posted.isEmpty());
    // The sound does not depend on the login: it has played although the note is dropped.
    EXPECT_EQ(sound->record().played.size(), 1);
    // Looks under a null token and an empty one as well as the usual session token, so a note
    // filed without an owner would be found too.
    for (const QString &token : {QString(), QStringLiteral(""), QStringLiteral("T-SESSION")})
        EXPECT_TRUE(notes->notesFor(token).isEmpty());
}

TEST_F(PushDispatch, TwoSystemNotesInOneSecondAreBothKeptNewestFirst)
{
    logIn();
    clock().setNow(QDateTime::fromSecsSinceEpoch(1700000000));
    JPushHandler::instance().handlerJPush(payload(R"({"op":"sysNotify","msg":"第一条"})"));
    // 400 ms later is still second 1700000000, so all three notes share one pk. The time cannot
    // order them, and the expected order has to come from their arrival.
    clock().setNow(QDateTime::fromSecsSinceEpoch(1700000000).addMSecs(400));
    JPushHandler::instance().handlerJPush(payload(R"({"op":"sysNotify","msg":"第二条"})"));
    JPushHandler::instance().handlerJPush(payload(R"({"op":"sysNotify"})"));      // no text

    const QList<SystemNoteModel> listed = notes->notesFor(QStringLiteral("T-SESSION"));
    ASSERT_EQ(listed.size(), 3);
    // The last push comes first. Its missing "msg" arrives as a null text, and the note is still
    // stored and posted like the others.
    EXPECT_TRUE(listed[0].msg.isNull());
    EXPECT_EQ(listed[1].msg, QStringLiteral("第二条"));
    EXPECT_EQ(listed[2].msg, QStringLiteral("第一条"));
    for (const SystemNoteModel &note : listed)
        EXPECT_EQ(note.pk, 1700000000);
    EXPECT_EQ(postedNames(), (QStringList{"kNoteSystemNote", "kNoteSystemNote", "kNoteSystemNote"}));
}

// The owner is the token in force when the push arrives; a later login neither takes over nor
// removes the earlier one's notes.
TEST_F(PushDispatch, SystemNotesBelongToTheLoginThatReceivedThem)
{
    logIn(QStringLiteral("T-FIRST"));
    JPushHandler::instance().handlerJPush(payload(R"({"op":"sysNotify","msg":"给第一个"})"));
    logIn(QStringLiteral("T-SECOND"));
    clock().advance(2000);
    JPushHandler::instance().handlerJPush(payload(R"({"op":"sysNotify","msg":"给第二个"})"));

    reopenNotes();      // a later run
    const QList<SystemNoteModel> second = notes->notesFor(QStringLiteral("T-SECOND"));
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].msg, QStringLiteral("给第二个"));
    const QList<SystemNoteModel> first = notes->notesFor(QStringLiteral("T-FIRST"));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].msg, QStringLiteral("给第一个"));
}

// ---- forced logout

class ForcedLogout : public DispatchFixture {
protected:
    // The base runs first so that its fakes are in place when the delegate launches. Two plain
    // screens on top of the home screen make a stack of 3, which the logout has to bring back to
    // 1.
    void SetUp() override
    {
        DispatchFixture::SetUp();
        delegate = std::make_unique<AppDelegate>();
        ASSERT_TRUE(delegate->application_didFinishLaunchingWithOptions({}));
        home = delegate->ncRoot()->viewControllers().front();
        delegate->ncRoot()->pushViewController(std::make_shared<ViewController>(), false);
        delegate->ncRoot()->pushViewController(std::make_shared<ViewController>(), false);
        ASSERT_TRUE(waitUntil([&] { return !delegate->ncRoot()->isInTransition(); }));

        prefs().setValue(QStringLiteral("Username"), QStringLiteral("13800138000"));
        prefs().setValue(QStringLiteral("AutoLogin"), true);
        // Written through here so that hasUnsyncedChanges() later speaks only of what the handler
        // changed.
        prefs().sync();
        credentials().setPassword(QStringLiteral("secret"));

        // What each observer of "kNoteLogout" finds when it runs.
        onPost = [this](const Posted &) {
            seen << Seen{int(delegate->ncRoot()->viewControllers().size()), QTAlertViewUtil::instance().isShowing(),
                         UserAction::isLogin()};
        };
    }
    // The hook reads the delegate, so it is removed before the delegate is destroyed; a post
    // during the teardown would otherwise go through an empty pointer. The delegate in turn goes
    // before the base takes its surroundings down.
    void TearDown() override
    {
        onPost = nullptr;
        QTAlertViewUtil::instance().dismiss();
        delegate.reset();
        DispatchFixture::TearDown();
    }

    // Copied values, because the stack and the box have moved on by the time the test body looks.
    struct Seen {
        int screens;
        bool boxShowing;
        bool loggedIn;
    };

    std::unique_ptr<AppDelegate> delegate;
    // The bottom screen as the launch made it. The test compares pointers, so a newly built home
    // screen would not pass for it.
    std::shared_ptr<ViewController> home;
    // One entry for each post, in step with posted: seen[0] belongs to posted[0].
    QList<Seen> seen;
};

TEST_F(ForcedLogout, RunsEveryStepLoggedInOrNot)
{
    for (const bool loggedIn : {true, false}) {
        SCOPED_TRACE(loggedIn ? "logged in" : "logged out");
        // The second round needs no logout of its own, as the first one ended with the session
        // gone.
        if (loggedIn)
            logIn();
        const QVariantMap push = payload(R"({"op":"relogin","msg":"您的账号已在其他设备登录","time":"20240115090000"})");
        JPushHandler::instance().handlerJPush(push);

        EXPECT_FALSE(UserAction::isLogin());
        // Posted twice: by the logout without user information, at the end with the payload.
        ASSERT_EQ(postedNames(), (QStringList{"kNoteLogout", "kNoteLogout"}));
        EXPECT_TRUE(posted[0].userInfo.isEmpty());
        EXPECT_EQ(posted[1].userInfo, push);
        // The first observers run before the stack goes back and the box shows.
        ASSERT_EQ(seen.size(), 2);
        EXPECT_EQ(seen[0].screens, 3);
        EXPECT_FALSE(seen[0].boxShowing);
        EXPECT_EQ(seen[1].screens, 1);
        EXPECT_TRUE(seen[1].boxShowing);
        EXPECT_FALSE(seen[1].loggedIn);

        // Auto-login off, written through; the password gone; the mobile number kept.
        EXPECT_FALSE(prefs().value(QStringLiteral("AutoLogin")).toBool());
        // A missing key would also read as false, so this shows that false was stored and the key
        // not merely removed.
        EXPECT_TRUE(prefs().contains(QStringLiteral("AutoLogin")));
        // SetUp and the end of each round leave everything synced, so a clean state here means the
        // handler synced its own change.
        EXPECT_FALSE(prefs().hasUnsyncedChanges());
        EXPECT_EQ(prefs().value(QStringLiteral("Username")).toString(), QStringLiteral("13800138000"));
        EXPECT_TRUE(credentials().password().isEmpty());
        EXPECT_GE(credentials().removals(), 1);

        // Back on the home screen, with the push's message in the box.
        EXPECT_TRUE(waitUntil([&] { return !delegate->ncRoot()->isInTransition(); }));
        ASSERT_EQ(delegate->ncRoot()->viewControllers().size(), 1u);
        EXPECT_EQ(delegate->ncRoot()->topViewController(), home);
        ASSERT_TRUE(QTAlertViewUtil::instance().isShowing());
        EXPECT_EQ(QTAlertViewUtil::instance().alertView()->lbMessage()->text(), QStringLiteral("您的账号已在其他设备登录"));
        EXPECT_FALSE(QTAlertViewUtil::instance().alertView()->showCanelButton);

        // Done closes the box and does nothing more.
        QTAlertViewUtil::instance().alertView()->btnDoneOnClicked();
        EXPECT_FALSE(QTAlertViewUtil::instance().isShowing());
        // Still the two posts from the push: closing the box posts no further logout.
        EXPECT_EQ(posted.size(), 2);

        // Again from a deeper stack, for the second round.
        posted.clear();
        // Emptied together with posted, so that indexes 0 and 1 mean the same posts in the second
        // round.
        seen.clear();
        credentials().setPassword(QStringLiteral("secret"));
        prefs().setValue(QStringLiteral("AutoLogin"), true);
        prefs().sync();
        delegate->ncRoot()->pushViewController(std::make_shared<ViewController>(), false);
        delegate->ncRoot()->pushViewController(std::make_shared<ViewController>(), false);
        ASSERT_TRUE(waitUntil([&] { return !delegate->ncRoot()->isInTransition(); }));
    }
}

} // namespace
