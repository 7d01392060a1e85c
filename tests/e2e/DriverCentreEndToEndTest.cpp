#include "StandInProgramTest.h"

#include "driver_centre/FeedbackVC.h"
#include "driver_centre/HelpDetailVC.h"
#include "driver_centre/HelpMainVC.h"
#include "driver_centre/MenuVC.h"
#include "driver_centre/MessageListCell.h"
#include "driver_centre/MessageListVC.h"
#include "driver_centre/ShareUserVC.h"
#include "orders/MainVC.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ArticleView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "sandbox/AdviceService.h"
#include "sandbox/HelpPicture.h"
#include "sandbox/HelpService.h"
#include "sandbox/PushCommand.h"
#include "session/NoteNames.h"
#include "ui/Button.h"
#include "ui/QTAlertView.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/RibbonLabel.h"
#include "ui/TextField.h"

#include <QPushButton>
#include <QTextDocument>

#include <sstream>

using namespace vantro;
using namespace vantro::test;

namespace {

// The program against the stand-in's sample, push, help and advice services, driven by
// taps from the home screen's left button on.
class DriverCentreEndToEnd : public StandInProgramTest {
protected:
    static constexpr const char *kMobile = "13800138000";

    void SetUp() override
    {
        StandInProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startStandIn([this] {
            help.install(standIn);
            advice.install(standIn);
        }));
        AppSettings::current().ServerImageBaseURL = standIn.baseUrl() + QStringLiteral("img/");
        installProgramServices();
        installPushClient();
        // Observed before the launch, so a note posted early is counted too. The test waits for a
        // count of exactly 1.
        Platform::get().notifications->addObserver(&observer, kNoteSystemNote, [this](const QVariantMap &) { ++notesPosted; });
        ASSERT_TRUE(finishLaunching());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        settle();
    }

    void tapAlertDone()
    {
        // Waits for the alert to appear, taps it away and waits until it has gone, so the next tap
        // cannot land on it. A failed ASSERT leaves just this helper, which is why the callers
        // wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(waitUntil([] { return QTAlertViewUtil::instance().isShowing(); }));
        tap(QTAlertViewUtil::instance().alertView()->btnDone());
        ASSERT_TRUE(waitUntil([] { return !QTAlertViewUtil::instance().isShowing(); }));
        settle();
    }

    // Declared ahead of advice, whose initialiser takes it: members are built in the order of
    // their declaration.
    std::ostringstream printed;
    sandbox::HelpService help;
    sandbox::AdviceService advice{sample, printed};
    QObject observer;
    int notesPosted = 0;
};

TEST_F(DriverCentreEndToEnd, FromTheHomeScreensLeftButtonThroughEveryCentre)
{
    // The push below is addressed by the client's registration ID, so the connection has to be up
    // first.
    ASSERT_TRUE(waitUntil([&] { return client->isConnected(); }));
    const auto mainVC = std::dynamic_pointer_cast<MainVC>(delegate->ncRoot()->viewControllers().front());
    ASSERT_TRUE(mainVC);

    // The left button asks for a login first, then opens the personal centre.
    tap(mainVC->leftBarItem()->view());
    ASSERT_NO_FATAL_FAILURE(logIn(QString::fromLatin1(kMobile), QStringLiteral("123456")));
    auto menu = waitForTop<MenuVC>();
    ASSERT_TRUE(menu);
    // Kept to ask the note store about this driver's notes once the list has been emptied.
    const QString token = UserAction::currUser()->token;

    // A note from the service, listed with its ribbon, deleted.
    std::string error;
    ASSERT_TRUE(pushService.send(client->registrationID().toStdString(), sandbox::PushCommand::payload("note", {}, error)));
    ASSERT_TRUE(waitUntil([&] { return notesPosted == 1; }));
    tap(menu->btnSystemMessage());
    auto messages = waitForTop<MessageListVC>();
    ASSERT_TRUE(messages);
    ASSERT_EQ(messages->arrMessages.size(), 1);
    auto *row = static_cast<MessageListCell *>(messages->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->lbMessage()->text(), QStringLiteral("系统通知：今晚22:00至24:00系统维护。"));
    EXPECT_TRUE(row->lbNew()->isVisible());
    // The right click is sent to the native window, so the centre of the row is mapped to window
    // coordinates first. It brings up the row's delete button.
    QTest::mouseClick(window()->windowHandle(), Qt::RightButton, {}, row->mapTo(window(), row->rect().center()));
    // Until the row has slid aside off the whole button.
    ASSERT_TRUE(waitUntil([&] {
        const QPushButton *button = messages->tableView()->deleteConfirmationButton();
        return button && button->isVisible() && row->geometry().right() < button->geometry().left();
    }));
    EXPECT_EQ(messages->tableView()->deleteConfirmationButton()->text(), "删除");
    tap(messages->tableView()->deleteConfirmationButton());
    ASSERT_NO_FATAL_FAILURE(tapAlertDone());
    EXPECT_TRUE(messages->arrMessages.isEmpty());
    // The list on the screen and the store are checked apart, since a row could vanish while its
    // note stayed stored.
    EXPECT_TRUE(notes->notesFor(token).isEmpty());
    tapBack();

    // A topic opened, an article with its picture from the service.
    ASSERT_EQ(top(), menu);
    tap(menu->btnGuide());
    auto helpCentre = waitForTop<HelpMainVC>();
    ASSERT_TRUE(helpCentre);
    ASSERT_TRUE(waitUntil([&] { return helpCentre->tableView()->numberOfSections() == 4; }));
    settle();
    // Topic 0 is closed at first. Tapping its header opens it, and its two rows can be tapped from
    // then on.
    tap(helpCentre->tableView()->headerViewForSection(0));
    ASSERT_TRUE(waitUntil([&] { return helpCentre->tableView()->numberOfRowsInSection(0) == 2; }));
    settle();
    tap(helpCentre->tableView()->cellForRowAtIndexPath({0, 0}));
    auto article = waitForTop<HelpDetailVC>();
    ASSERT_TRUE(article);
    EXPECT_EQ(article->title(), "如何开始接单");
    const QUrl picture(standIn.baseUrl() + QStringLiteral("img/help/duty.png"));
    // No pictures loading is not enough, as that would also hold after a failed load. The document
    // must also have a decoded image under the picture's address.
    ASSERT_TRUE(waitUntil([&] {
        return article->webView()->picturesLoading() == 0
            && !article->webView()->document()->resource(QTextDocument::ImageResource, picture).value<QImage>().isNull();
    }));
    EXPECT_EQ(article->webView()->document()->resource(QTextDocument::ImageResource, picture).value<QImage>().size(),
              sandbox::HelpPicture::size);
    // Two steps back: from the article to the help centre, then to the personal centre.
    tapBack();
    tapBack();

    // An opinion sent, back on the personal centre.
    ASSERT_EQ(top(), menu);
    tap(menu->btnFeedback());
    auto feedback = waitForTop<FeedbackVC>();
    ASSERT_TRUE(feedback);
    tap(feedback->tvInput());
    // The ampersand and the spaces have to reach the service unchanged; the stored advice is
    // compared with the same text.
    QTest::keyClicks(feedback->tvInput(), QStringLiteral("good & fast"));
    tap(feedback->btnDone());
    ASSERT_NO_FATAL_FAILURE(tapAlertDone());
    EXPECT_EQ(top(), menu);
    EXPECT_EQ(advice.advicesOf(QString::fromLatin1(kMobile)), std::vector<QString>{QStringLiteral("good & fast")});

    // A referral, landing on the home screen.
    tap(menu->btnRecommend());
    auto share = waitForTop<ShareUserVC>();
    ASSERT_TRUE(share);
    tap(share->tfMobile());
    QTest::keyClicks(share->tfMobile(), QStringLiteral("13900000001"));
    tap(share->btnDone());
    ASSERT_NO_FATAL_FAILURE(tapAlertDone());
    // Unlike the feedback, which returns to the personal centre, the referral goes all the way
    // back to the home screen.
    EXPECT_EQ(top(), mainVC);
    EXPECT_NE(printed.str().find("sms to 13900000001"), std::string::npos);
}

} // namespace
