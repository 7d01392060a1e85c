/*
 * Posts offers and cancellations as notifications and checks the cards, message boxes and reloads
 * that follow, and at the end the banner's picture. An offer with a readable id leaves a mark in
 * the preferences and adds a card to maOrderViews; the same id a second time shows nothing, so a
 * test takes a new id for each card it wants. A card reports a successful grab through
 * onGetOrderSucceed, which shows the box and reloads the list. Cards are watched through QPointer,
 * which turns null once the card has been deleted.
 */
#include "HomeScreenTest.h"

#include "orders/NewOrderView.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageLoader.h"
#include "support/FilledPng.h"

#include <gtest/gtest.h>


using namespace vantro;
using namespace vantro::test;
using sandbox::RecordedRequest;
using sandbox::Reply;

namespace {

QVariantMap offer(const QByteArray &from)
{
    // "from" holds the message as JSON text, not as a nested map, so the receiver has to parse it.
    // This lets a test pass in text that is no JSON at all.
    return {{QStringLiteral("op"), QStringLiteral("bk_inf")}, {QStringLiteral("from"), QString::fromUtf8(from)}};
}

QVariantMap offerWithId(const QString &bkId)
{
    // The id goes into the text without escaping, so it must not contain a quote or a backslash.
    return offer(R"({"op":"bk_inf","bkId":")" + bkId.toUtf8() + R"(","fromAddr":"郑州东站","num":2})");
}

} // namespace

TEST_F(HomeScreen, AnOffersMarkLivesInItsOwnGroupAndIsWrittenThrough)
{
    // The first three ids look like names of settings and must not touch those. A slash would open
    // a further group, so it is encoded: "a/b c" becomes "a%2Fb%20c". In the last case the three
    // UTF-8 bytes of the character are encoded and the digit 1 stays, which gives "%E5%8D%951".
    struct Case {
        QString bkId, key;
    } cases[] = {
        {"AutoLogin", "shownOrders/AutoLogin"},
        {"Username", "shownOrders/Username"},
        {"PushRegistrationID", "shownOrders/PushRegistrationID"},
        {"a/b c", "shownOrders/a%2Fb%20c"},
        {"单1", "shownOrders/%E5%8D%951"},
    };
    // Gives the ids "Username" and "AutoLogin" real values to collide with; they are checked again
    // at the end. With the flag off no silent login runs.
    saveLogin("13800138000", "123456", false);
    launch();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bkId.toStdString());
        const qsizetype cards = home->maOrderViews.size();
        notifications().post("kNoteReceOrder", offerWithId(c.bkId));
        EXPECT_EQ(MainVC::shownOrderKey(c.bkId), c.key);
        EXPECT_EQ(prefs().value(c.key).toString(), "READ");
        // The mark must have been written out by the time the card shows, not just set in memory.
        EXPECT_FALSE(prefs().hasUnsyncedChanges());
        ASSERT_EQ(home->maOrderViews.size(), cards + 1);
        NewOrderView *card = home->maOrderViews.back();
        ASSERT_TRUE(card);
        EXPECT_EQ(card->parentWidget(), home->view());
        EXPECT_EQ(card->data()->bkId, c.bkId);
        // The same booking again shows nothing.
        notifications().post("kNoteReceOrder", offerWithId(c.bkId));
        EXPECT_EQ(home->maOrderViews.size(), cards + 1);
    }
    EXPECT_EQ(prefs().value("Username").toString(), "13800138000");
    EXPECT_EQ(prefs().value("AutoLogin"), QVariant(false));
}

TEST_F(HomeScreen, AnOfferWithoutAnIdOrThatCannotBeReadIsNotShown)
{
    struct Case {
        const char *name;
        QVariantMap userInfo;
    } cases[] = {
        {"no bkId", offer(R"({"op":"bk_inf","fromAddr":"郑州东站"})")},
        {"empty bkId", offer(R"({"op":"bk_inf","bkId":""})")},
        {"not JSON", offer("bk 7")},
        {"no from", {{QStringLiteral("op"), QStringLiteral("bk_inf")}}},
    };
    launch();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        notifications().post("kNoteReceOrder", c.userInfo);
        EXPECT_TRUE(home->maOrderViews.isEmpty());
    }
    // An offer that is not shown must not leave a mark either, whichever way it failed.
    EXPECT_TRUE(prefs().values().keys().filter("shownOrders").isEmpty());
}

TEST_F(HomeScreen, CardsCoverTheWholeViewTheNewestOnTop)
{
    launch();
    notifications().post("kNoteReceOrder", offerWithId("C1"));
    notifications().post("kNoteReceOrder", offerWithId("C2"));
    ASSERT_EQ(home->maOrderViews.size(), 2);
    layoutIfNeeded(home->view());
    for (const auto &card : home->maOrderViews)
        EXPECT_EQ(card->geometry(), home->view()->rect());
    // Qt keeps child widgets in stacking order with the topmost last, so a place in this list
    // tells which card covers the other.
    const QObjectList children = home->view()->children();
    EXPECT_EQ(children.last(), home->maOrderViews[1].data());
    EXPECT_LT(children.indexOf(home->maOrderViews[0].data()), children.indexOf(home->maOrderViews[1].data()));
}

TEST_F(HomeScreen, ASuccessfulGrabIsToldAndReloadsTheList)
{
    launch();
    logIn();
    notifications().post("kNoteReceOrder", offerWithId("G1"));
    ASSERT_EQ(home->maOrderViews.size(), 1);
    ASSERT_TRUE(home->maOrderViews[0]->onGetOrderSucceed);
    const size_t before = requests("dri/unComplete.shtml");
    // Calls the callback directly, so no grab request is involved and only the home screen's
    // answer to a success is tested.
    home->maOrderViews[0]->onGetOrderSucceed(true);
    EXPECT_EQ(boxText(), "抢单成功");
    EXPECT_TRUE(waitForRequests("dri/unComplete.shtml", before + 1));
}

TEST_F(HomeScreen, AGrabbedCardGoesOnceItsSuccessIsTold)
{
    service().reply("dri/getBk.shtml", Reply::success());
    launch();
    logIn();
    notifications().post("kNoteReceOrder", offerWithId("G2"));
    ASSERT_EQ(home->maOrderViews.size(), 1);
    // Watches the card without owning it. A strong reference here would hide whether the program
    // lets go of it.
    const QPointer<NewOrderView> card = home->maOrderViews[0];
    layoutIfNeeded(home->view());
    // This time the grab goes the whole way, from the button through "dri/getBk.shtml" to the
    // message box.
    tap(card->findChild<QWidget *>("btnCatchOrder"));
    ASSERT_TRUE(waitUntil([&] { return boxText() == "抢单成功"; }));
    EXPECT_TRUE(waitUntil([&] { return card.isNull(); })) << "nobody holds the grabbed card any more";
}

TEST_F(HomeScreen, ACardThatIsDoneWithGoesAndALateSuccessIsStillTold)
{
    struct Case {
        const char *name;
        const char *grabReply;    // none: no grab
        bool closeWhileGrabbing;  // closed before the grab's reply has come
        bool closeAfterResult;    // closed once the result view shows
        QString told;             // the message box, if any
    } cases[] = {
        {"closed", nullptr, false, false, ""},
        {"refused, then closed", R"({"success":false,"msg":"订单已取消"})", false, true, ""},
        {"closed while the grab runs, then grabbed", R"({"success":true})", true, false, "抢单成功"},
        {"closed while the grab runs, then refused", R"({"success":false,"msg":"订单已取消"})", true, false, ""},
    };
    launch();
    logIn();
    // This card lies under all the others and is never touched, to show that closing one card
    // leaves the rest alone.
    notifications().post("kNoteReceOrder", offerWithId("D0"));
    ASSERT_EQ(home->maOrderViews.size(), 1);
    const QPointer<NewOrderView> beneath = home->maOrderViews[0];
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A box left from the case before would be read as this case's result.
        QTAlertViewUtil::instance().dismiss();
        if (c.grabReply)
            service().reply("dri/getBk.shtml", Reply::json(c.grabReply));
        const size_t reloads = requests("dri/unComplete.shtml");
        // The ids run from D1 to D4. A repeated one would add no card, and back() would then give
        // an older one.
        notifications().post("kNoteReceOrder", offerWithId(QStringLiteral("D%1").arg(++n)));
        const QPointer<NewOrderView> card = home->maOrderViews.back();
        ASSERT_TRUE(card && card != beneath);
        layoutIfNeeded(home->view());

        if (!c.grabReply)
            tap(card->findChild<QWidget *>("btnClose"));
        if (c.grabReply)
            card->btnCatchOrderOnClicked();
        if (c.closeWhileGrabbing) {
            card->btnCloseOnClicked();   // the reply cannot have come before the loop turns
            ASSERT_TRUE(card) << "kept while its grab runs";
            EXPECT_TRUE(card->isHidden());
        }
        if (c.closeAfterResult) {
            // The card may be deleted while the loop turns, so it is tested before it is used. The
            // next line then reports the loss instead of a crash.
            ASSERT_TRUE(waitUntil([&] { return !card || card->findChild<QWidget *>("lbResult")->isVisible(); }));
            ASSERT_TRUE(card) << "the result view stays until it is closed";
            tap(card->findChild<QWidget *>("btnClose"));
        }
        // A card closed during its grab is only hidden at first and goes after the reply. The
        // other cases reach the same end by the close button.
        ASSERT_TRUE(waitUntil([&] { return card.isNull(); }));
        // After a close, a late success still has to be told, while a late refusal is dropped
        // without a box.
        EXPECT_EQ(boxText(), c.told);
        if (!c.told.isEmpty()) {
            EXPECT_TRUE(waitForRequests("dri/unComplete.shtml", reloads + 1));
        }

        // The card beneath stays up, covering the view.
        ASSERT_TRUE(beneath);
        layoutIfNeeded(home->view());
        EXPECT_TRUE(beneath->isVisible());
        EXPECT_EQ(beneath->geometry(), home->view()->rect());
    }
}

TEST_F(HomeScreen, ACancellationNamesThePassengerAndItsButtonReloads)
{
    // "clientName" wins when both spellings are there, so the first case shows 张先生 and not 李. With
    // neither, or with text that cannot be parsed, the brackets stay empty but the message still
    // comes.
    struct Case {
        const char *name;
        QString from, shown;
    } cases[] = {
        {"clientName", R"({"op":"bk_cancle","bkId":"X1","clientName":"张先生","client_name":"李"})", "乘客[张先生]已经取消订单"},
        {"client_name", R"({"op":"bk_cancle","bkId":"X1","client_name":"李女士"})", "乘客[李女士]已经取消订单"},
        {"neither", R"({"op":"bk_cancle","bkId":"X1"})", "乘客[]已经取消订单"},
        {"not JSON", "bk", "乘客[]已经取消订单"},
    };
    launch();
    logIn();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        notifications().post("kNoteCancelOrder", {{QStringLiteral("from"), c.from}});
        EXPECT_EQ(boxText(), c.shown);
        // Taken after the notification and before the button, so the further request can be put
        // down to the button.
        const size_t before = requests("dri/unComplete.shtml");
        pressDone();
        EXPECT_TRUE(waitForRequests("dri/unComplete.shtml", before + 1));
    }
}

TEST_F(HomeScreen, TheBannerTakesThePicturesProportionsAndKeepsItsFirstPictureOtherwise)
{
    // The heights below hold for a view 375 wide. The built-in proportion gives 198, and the
    // picture of 750 x 300 gives 375 * 300 / 750 = 150.
    const int width = 375;
    const int firstHeight = qRound(width * 0.528125);
    struct Case {
        const char *name;
        Reply reply;
        bool firstPicture;    // "banner_01" still shown
        int height;
        QString error;        // the overlay's error, if any
    } cases[] = {
        {"picture 750 x 300", Reply::json(R"({"success":true,"ad":"img/wide.png"})"), false, 150, ""},
        {"refused", Reply::json(R"({"success":false,"ad":"img/wide.png"})"), true, firstHeight, ""},
        {"success without ad", Reply::json(R"({"success":true})"), true, firstHeight, ""},
        {"picture missing", Reply::json(R"({"success":true,"ad":"img/gone.png"})"), false, firstHeight, ""},
        {"HTTP error", Reply::json("{}", 500), true, firstHeight, "服务器异常,请重试"},
    };
    // Counts the pictures asked for. The handler keeps a share of the counter, and it is atomic
    // because requests may be answered outside the test's thread.
    auto served = std::make_shared<std::atomic<int>>(0);
    service().mount("/img/", [served](const RecordedRequest &request) {
        ++*served;
        if (request.path == "/img/wide.png")
            return Reply{200, filledPng(QSize(750, 300), Qt::red), "image/png", {}, {}};
        return Reply{404, "none", "text/plain", {}, {}};
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A cached picture would never reach the service, and the wait for the served count would
        // then run out.
        ImageLoader::shared().clearCache();
        service().reply("sys/getAd.shtml", c.reply);
        const int servedBefore = *served;
        // The count goes on over the launches, so each case waits for one request more than the
        // cases before it have made.
        const size_t before = requests("sys/getAd.shtml");
        launch();
        ASSERT_TRUE(waitForRequests("sys/getAd.shtml", before + 1));
        if (!c.firstPicture) {
            ASSERT_TRUE(waitUntil([&] { return *served > servedBefore; }));
        }
        if (!c.error.isEmpty()) {
            ASSERT_TRUE(waitUntil([] { return ProgressOverlay::mode() == ProgressOverlay::Mode::Error; }));
        }
        // The counter goes up before the reply is even built, so the picture still needs time to
        // arrive and be laid out.
        spinEventLoop(std::chrono::milliseconds(100));
        layoutIfNeeded(home->view());
        EXPECT_EQ(home->ivAd()->height(), c.height);
        // True for the missing picture alone: the first one has already been taken away and
        // nothing came in its place, while the height stays at 198. The wide picture has height
        // 150, and the other cases still show "banner_01".
        EXPECT_EQ(home->ivAd()->image().isNull(), !c.firstPicture && c.height == firstHeight);
        if (c.firstPicture) {
            EXPECT_EQ(home->ivAd()->image().size(), imageNamed("banner_01").size());
        }
        if (!c.error.isEmpty()) {
            EXPECT_EQ(ProgressOverlay::text(), c.error);
        } else {
            // A refusal and a missing picture are passed over in silence; of these cases just the
            // HTTP error is told to the driver.
            EXPECT_FALSE(ProgressOverlay::isShowing());
        }
        closeApp();
    }
}
