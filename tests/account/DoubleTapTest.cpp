#include "AccountScreensTest.h"

#include "account/AuthVC.h"
#include "account/ForgetPwdOneVC.h"
#include "account/ForgetPwdTwoVC.h"
#include "account/ModifyPhoneOneVC.h"
#include "account/ModifyPhoneTwoVC.h"
#include "account/ModifyPwdVC.h"
#include "account/DriverNameCell.h"
#include "session/LoginMainVC.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "ui/TextField.h"

#include <QImage>
#include <QLabel>

using namespace vantro;
using namespace vantro::test;
using sandbox::Reply;

namespace {

class DoubleTap : public AccountScreensTest {
protected:
    void SetUp() override
    {
        AccountScreensTest::SetUp();
        for (const char *path : {"usr/changePwd.shtml", "cli/sendSms.shtml", "usr/validateSmsCode.shtml",
                                 "usr/resetPwd.shtml", "usr/resetPwdSms.shtml", "usr/changeDriMobile.shtml"})
            script(QString::fromLatin1(path), Reply::success());
        script("usr/updateDriver.shtml", Reply::json(R"({"success":1})"));
    }
};

} // namespace

TEST_F(DoubleTap, EachSendingButtonSendsOneRequestAndPushesOneScreen)
{
    struct Case {
        const char *name;
        QString path;
        // Opens the screen, fills it and answers the button to tap twice.
        std::function<QWidget *()> open;
        size_t stackAfter;   // screens on the stack once the reply has been taken in
        std::function<bool()> idle;
    };
    std::shared_ptr<ViewController> screen;
    const auto image = [] {
        QImage picture(20, 20, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        return picture;
    }();
    const Case cases[] = {
        {"password change", "usr/changePwd.shtml",
         [&]() -> QWidget * {
             auto s = push<ModifyPwdVC>();
             s->tfOldPwd()->setText("654321");
             s->tfNewPwd()->setText("654321");
             screen = s;
             return s->btnCommit();
         },
         3, [&] { return !std::static_pointer_cast<ModifyPwdVC>(screen)->isSending(); }},
        {"reset code", "cli/sendSms.shtml",
         [&]() -> QWidget * {
             auto s = push<ForgetPwdOneVC>();
             s->tfMobile()->setText("13800138000");
             screen = s;
             return s->btnResend();
         },
         3, [&] { return !std::static_pointer_cast<ForgetPwdOneVC>(screen)->isSendingCode(); }},
        {"reset check", "usr/validateSmsCode.shtml",
         [&]() -> QWidget * {
             auto s = push<ForgetPwdOneVC>();
             s->tfMobile()->setText("13800138000");
             s->tfSmsCode()->setText("482913");
             screen = s;
             return s->btnNext();
         },
         4, [&] { return !std::static_pointer_cast<ForgetPwdOneVC>(screen)->isChecking(); }},
        {"reset", "usr/resetPwd.shtml",
         [&]() -> QWidget * {
             auto s = std::make_shared<ForgetPwdTwoVC>();
             s->setMobile("13800138000");
             s->setSmsCode("482913");
             push(s);
             s->tfPwd()->setText("654321");
             s->tfPwdC()->setText("654321");
             screen = s;
             return s->btnDone();
         },
         3, [&] { return !std::static_pointer_cast<ForgetPwdTwoVC>(screen)->isResetting(); }},
        {"change code to the current number", "usr/resetPwdSms.shtml",
         [&]() -> QWidget * {
             auto s = push<ModifyPhoneOneVC>();
             screen = s;
             return s->btnResend();
         },
         3, [&] { return !std::static_pointer_cast<ModifyPhoneOneVC>(screen)->isSendingCode(); }},
        {"change check of the current number", "usr/validateSmsCode.shtml",
         [&]() -> QWidget * {
             auto s = push<ModifyPhoneOneVC>();
             s->tfSmsCode()->setText("482913");
             screen = s;
             return s->btnNextStep();
         },
         4, [&] { return !std::static_pointer_cast<ModifyPhoneOneVC>(screen)->isChecking(); }},
        {"change code to the new number", "usr/resetPwdSms.shtml",
         [&]() -> QWidget * {
             auto s = push<ModifyPhoneTwoVC>();
             s->tfNewMobile()->setText("13900139000");
             screen = s;
             return s->btnResend();
         },
         3, [&] { return !std::static_pointer_cast<ModifyPhoneTwoVC>(screen)->isSendingCode(); }},
        {"number change", "usr/validateSmsCode.shtml",
         [&]() -> QWidget * {
             auto s = push<ModifyPhoneTwoVC>();
             s->tfNewMobile()->setText("13900139000");
             s->tfSmsCode()->setText("482913");
             screen = s;
             return s->btnCommit();
         },
         3, [&] { return !std::static_pointer_cast<ModifyPhoneTwoVC>(screen)->isCommitting(); }},
        {"vetting profile", "usr/updateDriver.shtml",
         [&]() -> QWidget * {
             auto s = push<AuthVC>();
             s->cellName()->tfValue()->setText("王师傅");
             for (int i = 0; i < 4; ++i)
                 s->setPhoto(i, image);
             screen = s;
             return s->btnCommit();
         },
         3, [&] { return !std::static_pointer_cast<AuthVC>(screen)->isSending(); }},
    };
    UserAction::currUser()->area = "郑州";
    UserAction::currUser()->car_no = "豫A12345";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTAlertViewUtil::instance().dismiss();
        ProgressOverlay::dismiss();
        nav->popToViewController(menu, false);
        settle();
        service().clearRequests();
        QWidget *button = c.open();
        held = true;
        clickOn(button);
        ASSERT_TRUE(waitUntil([&] { return sent(c.path).size() == 1; }));
        if (button->isVisible())
            clickOn(button);
        held = false;
        ASSERT_TRUE(waitUntil(c.idle));
        settle();
        EXPECT_EQ(sent(c.path).size(), 1u);
        EXPECT_EQ(nav->viewControllers().size(), c.stackAfter);
        screen.reset();
    }
}

TEST_F(DoubleTap, TheLoginScreensLinkOpensOneReset)
{
    UserAction::instance().setUserLoginInfo(nullptr);
    const auto login = push<LoginMainVC>();
    QLabel *link = login->findChild<QLabel *>("lbForget");
    ASSERT_TRUE(link);
    clickOn(link);
    clickOn(link);
    settle();
    const auto stack = nav->viewControllers();
    ASSERT_EQ(stack.size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ForgetPwdOneVC>(stack.back()));
}
