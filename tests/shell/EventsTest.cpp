/*
 * Feeds the launched app delegate the events that reach it from outside: opened URLs, changes of
 * application state and remote notifications. The fixture's fakes record what the delegate does in
 * shared lists, and most checks compare a whole list, so order and repetition count as much as
 * content. Entering the background begins a task and a keep-alive loop, and activation ends both;
 * the tests vary the path between these two points. Remote notifications go to the push client
 * first and are then dispatched as a notification of the app.
 */
#include "app/AppDelegate.h"
#include "shell/ShellFixture.h"
#include "support/ConsoleCapture.h"
#include "support/LogFileReader.h"
#include "support/TestApp.h"
#include "wallet/WechatPayutil.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace vantro;
using namespace vantro::test;

namespace {

using State = AppState::State;

class ShellEvents : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        launch();
        // The launch records calls of its own; dropping them lets a test compare the list with
        // only what it caused.
        calls->clear();
    }
};

// ---- URLs opened by other applications

TEST_F(ShellEvents, AnOpenedUrlGoesByItsExactHostToOneWrapperOrToNone)
{
    // The read counts tell which client was handed the URL, and told holds what the listeners
    // heard. The host must match in full and in case: "Pay", "SafePay" and "payment" reach neither
    // client, and a URL without "//" has no host at all. Such URLs are still answered true. "pay/"
    // without parameters does reach the WeChat client once, and the client's false becomes the
    // answer.
    struct Case {
        const char *url;
        const char *source;
        bool answer;
        QStringList told;
        int alipayReads, wechatReads;
    } cases[] = {
        {"com.kelmar.vantro://safepay/?resultStatus=9000&memo=&result=", "com.alipay.iphoneclient", true,
         {"alipay.ok '支付成功'"}, 1, 0},
        {"com.kelmar.vantro://safepay/?resultStatus=6001&memo=%E5%8F%96%E6%B6%88", "com.alipay.iphoneclient", true,
         {"alipay.fail '取消'"}, 1, 0},
        {"com.kelmar.vantro://pay/?errCode=0", "com.tencent.xin", true, {"wechat.ok 支付成功 none"}, 0, 1},
        {"com.kelmar.vantro://pay/?errCode=-2&errStr=x", "com.tencent.xin", true, {"wechat.fail 支付失败 'x'"}, 0, 1},
        // What the WeChat client answers: it takes no URL that is not one of its own.
        {"com.kelmar.vantro://pay/", "com.tencent.xin", false, {}, 0, 1},
        {"com.kelmar.vantro://Pay/?errCode=0", "com.tencent.xin", true, {}, 0, 0},
        {"com.kelmar.vantro://PAY/?errCode=0", "com.tencent.xin", true, {}, 0, 0},
        {"com.kelmar.vantro://SafePay/?resultStatus=9000", "com.alipay.iphoneclient", true, {}, 0, 0},
        {"com.kelmar.vantro://payment/?errCode=0", "com.tencent.xin", true, {}, 0, 0},
        {"com.kelmar.vantro://other/?resultStatus=9000", "com.example", true, {}, 0, 0},
        {"com.kelmar.vantro:safepay?resultStatus=9000", "com.alipay.iphoneclient", true, {}, 0, 0},
        // Without word of the opener nothing is done with it.
        {"com.kelmar.vantro://safepay/?resultStatus=9000", "", true, {}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        // The fakes and the list outlive a case, so without this the counts would add up from row
        // to row.
        told.clear();
        alipay->processedUrls.clear();
        wechat->handledUrls.clear();
        listenToPayments();
        EXPECT_EQ(appState->openUrl(QString::fromUtf8(c.url), QString::fromUtf8(c.source)), c.answer);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(alipay->processedUrls.size(), c.alipayReads);
        // Asserted, not just expected, because the first element is read below.
        ASSERT_EQ(int(wechat->handledUrls.size()), c.wechatReads);
        if (c.wechatReads) {
            // The response must go to the shared object, since that is the one that passes the
            // result on to the listeners.
            EXPECT_EQ(wechat->handledUrls[0].receiver, &WechatPayutil::sharedUtil());
        }
    }
}

TEST_F(ShellEvents, ThePaymentAppsReturnThroughTheShell)
{
    listenToPayments();
    // Here the fakes form the return themselves, from status 9000 and errCode 0, and the listeners
    // must hear the same texts as for the URLs written out above.
    EXPECT_TRUE(alipay->answerByReturnUrl({{QStringLiteral("resultStatus"), 9000}}));
    WechatClient::Resp resp;
    resp.errCode = 0;
    EXPECT_TRUE(wechat->answerByReturnUrl(resp));
    EXPECT_EQ(told, (QStringList{"alipay.ok '支付成功'", "wechat.ok 支付成功 none"}));
}

// ---- activation, resignation

TEST_F(ShellEvents, BecomingActiveResumesClearsTheBadgeAndChecksTheStoreOnce)
{
    appState->setState(State::Active);
    // The map views were never paused, so resuming them changes nothing.
    EXPECT_EQ(*calls, (QStringList{"push.clear", "badge 0", "store.lookup"}));
    EXPECT_EQ(appState->applicationIconBadgeNumber(), 0);
    EXPECT_EQ(store->lookups, 1);

    appState->setState(State::Inactive);
    EXPECT_TRUE(map->mapViewsPaused());
    EXPECT_EQ(calls->last(), "map.pause");

    // Finishes the first lookup, so the second activation starts with none outstanding. The badge
    // of 3 gives the clearing something to change.
    store->answer(QString());
    appState->setApplicationIconBadgeNumber(3);
    calls->clear();
    appState->setState(State::Active);
    EXPECT_FALSE(map->mapViewsPaused());
    // This time the views really were paused, so map.resume is recorded, ahead of the other steps.
    EXPECT_EQ(*calls, (QStringList{"map.resume", "push.clear", "badge 0", "store.lookup"}));
    EXPECT_EQ(appState->applicationIconBadgeNumber(), 0);
    EXPECT_EQ(store->lookups, 2);
    // Clearing calls does not reset this counter, so it covers both activations.
    EXPECT_EQ(push->clearCount, 2);
}

// ---- the background

TEST_F(ShellEvents, TheKeepAliveLoopRunsInTheBackgroundUntilActivation)
{
    appState->setState(State::Active);
    appState->setState(State::Background);
    ASSERT_EQ(appState->begun.size(), 1);
    // Waits for a note from the loop, which shows that it is really running and not merely marked
    // as such. The task must stay open meanwhile.
    ASSERT_TRUE(waitUntil([&] { return bgNotes() >= 1; }));
    EXPECT_TRUE(delegate->isKeepAliveLoopRunning());
    EXPECT_TRUE(appState->ended.isEmpty());

    appState->setState(State::Active);
    // Nothing runs between the activation and this check, so the loop has to be stopped before
    // setState() returns.
    EXPECT_FALSE(delegate->isKeepAliveLoopRunning()) << "ended within the activation";
    EXPECT_EQ(appState->ended, appState->begun);
    // Taken once the loop has ended, so any higher count later can come only from the fresh loop.
    const int notes = bgNotes();

    // Out again and back: a fresh loop and a fresh task, both gone on activation.
    appState->setState(State::Background);
    ASSERT_TRUE(waitUntil([&] { return bgNotes() > notes; }));
    appState->setState(State::Active);
    EXPECT_FALSE(delegate->isKeepAliveLoopRunning());
    EXPECT_EQ(appState->begun.size(), 2);
    // Equal lists mean that each task was ended exactly once and in the order it was begun.
    EXPECT_EQ(appState->ended, appState->begun);
    EXPECT_TRUE(appState->running.empty());
}

TEST_F(ShellEvents, EnteringTheBackgroundTwiceLeavesOneLoopAndOneTask)
{
    appState->setState(State::Background);
    ASSERT_TRUE(waitUntil([&] { return bgNotes() == 1; }));
    // Inactive is not activation, so the loop and its task carry on through it.
    appState->setState(State::Inactive);
    appState->setState(State::Background);      // again, without activation between
    ASSERT_EQ(appState->begun.size(), 2);
    // The second entry begins a new task and ends the first. Two begun and one ended leaves a
    // single open task, which the activation then closes.
    EXPECT_EQ(appState->ended, QList<AppState::BackgroundTaskId>{appState->begun[0]});
    EXPECT_TRUE(delegate->isKeepAliveLoopRunning());

    appState->setState(State::Active);
    EXPECT_FALSE(delegate->isKeepAliveLoopRunning());
    EXPECT_TRUE(appState->running.empty());
}

TEST_F(ShellEvents, AnExpiredTaskEndsOnceAndTheLoopGoesOn)
{
    appState->setState(State::Background);
    ASSERT_EQ(appState->begun.size(), 1);
    // Expiry concerns the task alone: the delegate must end it at once, while the loop goes on
    // until activation.
    appState->expire(appState->begun[0]);
    EXPECT_EQ(appState->ended, appState->begun);
    EXPECT_TRUE(delegate->isKeepAliveLoopRunning());

    appState->setState(State::Active);
    // The activation finds a task that is already closed. Ending it again would add a second entry
    // and make the lists differ.
    EXPECT_EQ(appState->ended, appState->begun) << "not ended a second time";
    EXPECT_FALSE(delegate->isKeepAliveLoopRunning());
}

TEST_F(ShellEvents, QuittingInTheBackgroundEndsTheLoop)
{
    appState->setState(State::Background);
    ASSERT_TRUE(waitUntil([&] { return bgNotes() == 1; }));
    delegate->stopKeepAliveLoop();      // returns without waiting out the step
    EXPECT_FALSE(delegate->isKeepAliveLoopRunning());

    // A loop stopped by hand does not prevent a new one: the next entry into the background starts
    // it, and its first note brings the count to 2.
    appState->setState(State::Inactive);
    appState->setState(State::Background);
    ASSERT_TRUE(waitUntil([&] { return bgNotes() == 2; }));
    // No assertion follows. The check is that destruction returns while a loop is running.
    delegate.reset();                    // the delegate going ends it too
}

// ---- remote notifications

class RemoteNotifications : public ShellEvents {
protected:
    static constexpr const char *kOffer = R"({"op":"bk_inf","bkId":"B2001","num":2})";

    // The log file's messages that the shell and the dispatcher wrote.
    static QStringList logMessages()
    {
        // Other parts of the app write to the same log, so only lines with one of these two marks
        // are kept, in the order of the file.
        QStringList messages;
        for (const QString &m : LogFileReader::messages()) {
            if (m.contains(QStringLiteral("ReceiveRemoteNotification:")) || m.contains(QStringLiteral("收到推送:")))
                messages << m;
        }
        return messages;
    }

    void SetUp() override
    {
        // Launches the app, and the observer below is added only afterwards.
        ShellEvents::SetUp();
        // What the push client held when the dispatcher's notification went out.
        centre->addObserver(&observer, QStringLiteral("kNoteReceOrder"),
                            [this](const QVariantMap &) { handedBefore << int(push->handledPayloads.size()); });
    }

    QObject observer;
    // One entry for each dispatch: how many payloads the push client had by then. A 1 means it was
    // served before the dispatch, a 0 would mean the reverse.
    QList<int> handedBefore;
};

TEST_F(RemoteNotifications, ThePushClientsFormHandsOverDispatchesAndReportsNewData)
{
    // Set during the launch; asserted because it is called directly below.
    ASSERT_TRUE(push->remoteNotificationHandler);
    const QVariantMap offer = payload(QString::fromLatin1(kOffer));
    QList<int> results;
    push->remoteNotificationHandler(offer, [&](int result) {
        results << result;
        EXPECT_EQ(posted.size(), 1) << "the completion comes after the dispatch";
    });

    EXPECT_EQ(push->handledPayloads, QList<QVariantMap>{offer});
    EXPECT_EQ(handedBefore, QList<int>{1});
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].first, "kNoteReceOrder");
    EXPECT_EQ(posted[0].second, offer);
    EXPECT_EQ(results, QList<int>{PushClient::NewData});

    const QStringList messages = logMessages();
    // Only the dispatcher writes here. The form without a completion adds a line of its own, so it
    // gives two.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("JPushHandler::handlerJPush ")));
}

TEST_F(RemoteNotifications, TheFormWithoutCompletionAlsoWritesItsOwnLogLineFirst)
{
    const QVariantMap offer = payload(QString::fromLatin1(kOffer));
    delegate->application_didReceiveRemoteNotification(offer);

    EXPECT_EQ(push->handledPayloads, QList<QVariantMap>{offer});
    EXPECT_EQ(handedBefore, QList<int>{1});
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0].first, "kNoteReceOrder");

    const QStringList messages = logMessages();
    ASSERT_EQ(messages.size(), 2);
    // Accepts any line number, so edits to the delegate do not break the test, and captures the
    // text after the mark to look for the payload in it.
    static const QRegularExpression form(
        QStringLiteral(R"(^AppDelegate::application_didReceiveRemoteNotification \[Line \d+\] ReceiveRemoteNotification:(.*)$)"));
    const QRegularExpressionMatch match = form.match(messages[0]);
    ASSERT_TRUE(match.hasMatch()) << messages[0].toStdString();
    EXPECT_TRUE(match.captured(1).contains(QStringLiteral("B2001")));
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("JPushHandler::handlerJPush ")));
}

} // namespace
