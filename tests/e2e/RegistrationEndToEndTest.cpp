#include "StandInProgramTest.h"

#include "account/RegisterFourVC.h"
#include "account/RegisterOneVC.h"
#include "account/RegisterThreeVC.h"
#include "account/RegisterTwoVC.h"
#include "driver_centre/DriverSetCell.h"
#include "driver_centre/DriverSetVC.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerInputBinding.h"
#include "platform/ui/PickerToolbar.h"
#include "platform/ui/Window.h"
#include "sandbox/RegistrationService.h"
#include "sandbox/VetCommand.h"
#include "support/FakeImageSource.h"
#include "platform/ui/ImageView.h"
#include "ui/Button.h"
#include "ui/QTAlertView.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/TextField.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <sstream>

using namespace vantro;
using namespace vantro::test;

namespace {

constexpr char kMobile[] = "13900139000";
constexpr char kPassword[] = "road-777";

// A new driver registers from the login screen's "新用户注册" against the stand-in's
// sample service and registration, every step a tap or typing in the launched program,
// and logs in: not vetted, then vetted once the stand-in's vet command has run.
class RegistrationEndToEnd : public StandInProgramTest {
protected:
    void SetUp() override
    {
        StandInProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startStandIn([this] { registration.install(standIn); }));
        installProgramServices();
        installPushClient();
        ASSERT_TRUE(finishLaunching());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        settle();
    }

    // The stack that the login check presented.
    std::shared_ptr<NavigationController> presentedStack() const
    {
        // Takes the controller presented last. The result is null when nothing is presented or
        // when that controller is not a navigation stack, and the callers test for it.
        const auto presented = window()->presentedViewControllers();
        return presented.empty() ? nullptr : std::dynamic_pointer_cast<NavigationController>(presented.back());
    }

    template <class Screen>
    std::shared_ptr<Screen> waitForTop()
    {
        // Hides the base fixture's function of the same name. The screen is looked up anew on
        // every poll, so one that has left the top is not returned. After a timeout the result may
        // be null, so the tests assert on it.
        std::shared_ptr<Screen> screen;
        EXPECT_TRUE(waitUntil([&] {
            const auto stack = presentedStack();
            screen = stack ? std::dynamic_pointer_cast<Screen>(stack->topViewController()) : nullptr;
            return screen && settled();
        }));
        return screen;
    }

    // Enters text the way an input method does, as one committed string, which suits Chinese
    // characters that no single key produces. The field is cleared first so that the text replaces
    // what was there. sendEvent delivers at once, so the event may live on the stack.
    static void commit(QLineEdit *edit, const QString &text)
    {
        edit->clear();
        edit->setFocus();
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(edit, &event);
    }

    void tapInSheet(const QString &title)
    {
        ActionSheet *sheet = nullptr;
        // The assignment inside the condition is intended: it keeps the sheet found for the loop
        // below.
        ASSERT_TRUE(waitUntil([&] { return (sheet = window()->findChild<ActionSheet *>(QStringLiteral("ActionSheet"))); }));
        for (int i = 0; i < sheet->numberOfButtons(); ++i)
            if (sheet->buttonTitle(i) == title)
                QTest::mouseClick(sheet->button(i), Qt::LeftButton);
        // If no button has the title, nothing is clicked, the sheet stays and this wait fails.
        ASSERT_TRUE(waitUntil([&] { return !window()->findChild<ActionSheet *>(QStringLiteral("ActionSheet")); }));
    }

    // The home screen's settings, through the login.
    std::shared_ptr<DriverSetVC> openSettingsAs(const QString &mobile, const QString &password)
    {
        // Starts from the home screen with nobody logged in, because the login has to come up
        // after this tap. A failed login gives null, as ASSERT cannot be used in a function that
        // returns a value.
        tap(delegate->ncRoot()->viewControllers().front()->rightBarItem()->view());
        logIn(mobile, password);
        if (HasFatalFailure())
            return nullptr;
        std::shared_ptr<DriverSetVC> settings;
        EXPECT_TRUE(waitUntil([&] {
            settings = std::dynamic_pointer_cast<DriverSetVC>(delegate->ncRoot()->topViewController());
            return settings && settled();
        }));
        return settings;
    }

    sandbox::RegistrationService registration{sample};
};

TEST_F(RegistrationEndToEnd, ANewDriverRegistersLogsInNotVettedAndVettedAfterTheVetCommand)
{
    // The login screen, from the home screen's settings button.
    tap(delegate->ncRoot()->viewControllers().front()->rightBarItem()->view());
    ASSERT_TRUE(waitUntil([&] { return presentedLogin() && settled(); }));
    tap(presentedLogin()->findChild<QWidget *>(QStringLiteral("lbRegister")));

    // Step one: the number, the code from the stand-in's console, the agreement.
    const auto one = waitForTop<RegisterOneVC>();
    ASSERT_TRUE(one);
    type(one->tfMobile(), QString::fromLatin1(kMobile));
    tap(one->btnResend());
    // The button disappears once the request for a code has gone through, so the code is read from
    // the service after that.
    ASSERT_TRUE(waitUntil([&] { return one->btnResend()->isHidden(); }));
    const QString code = sample.smsCodes().currentCode(QString::fromLatin1(kMobile));
    // Stops here when no code was issued, and not later at a step that merely refuses to go on.
    ASSERT_EQ(code.size(), 6);
    type(one->tfSmsCode(), code);
    tap(one->lbAgree());
    tap(one->btnNext());

    // Step two: the password twice.
    const auto two = waitForTop<RegisterTwoVC>();
    ASSERT_TRUE(two);
    type(two->tfPwd(), QString::fromLatin1(kPassword));
    type(two->tfPwdC(), QString::fromLatin1(kPassword));
    tap(two->btnNext());

    // Step three: name, the area's first city, the plate.
    const auto three = waitForTop<RegisterThreeVC>();
    ASSERT_TRUE(three);
    commit(three->tfName(), QStringLiteral("李师傅"));
    tap(three->tfArea());
    // The picker must have the focus and be at rest before its confirm button is tapped. No wheel
    // is turned, so confirming takes the first choice.
    ASSERT_TRUE(waitUntil([&] { return PickerInputBinding::of(three->tfArea())->isFirstResponder() && settled(); }));
    tap(three->toolbar()->doneButton());
    ASSERT_TRUE(waitUntil([&] { return !PickerInputBinding::of(three->tfArea())->isFirstResponder(); }));
    // The five digits alone are typed. The record checked at the end reads 京A66666, so the prefix
    // does not come from the typing.
    type(three->tfCarNumber(), QStringLiteral("66666"));
    tap(three->btnNext());

    // Step four: each document from the album.
    const auto four = waitForTop<RegisterFourVC>();
    ASSERT_TRUE(four);
    // The fake source stands where the album would be. It records each request and hands over a
    // picture when choose is called.
    auto images = std::dynamic_pointer_cast<FakeImageSource>(Platform::get().images.shared());
    ASSERT_TRUE(images);
    for (int n = 0; n < 4; ++n) {
        tap(four->photoView(n));
        ASSERT_NO_FATAL_FAILURE(tapInSheet(QStringLiteral("相册")));
        // The request must have been made before choose can answer it. Clearing the list
        // afterwards makes this wait meaningful in the next round, which would otherwise see the
        // old request.
        ASSERT_TRUE(waitUntil([&] { return !images->requests.empty(); }));
        QImage photo(640, 480, QImage::Format_RGB32);
        // The hues are 0, 80, 160 and 240, so the four documents differ from each other.
        photo.fill(QColor::fromHsv(n * 80, 200, 200));
        images->choose({photo, ImageOrientation::Up});
        images->clear();
        ASSERT_TRUE(waitUntil([&] { return !four->images[std::size_t(n)].isNull() && settled(); }));
    }
    tap(four->btnDone());
    ASSERT_TRUE(waitUntil([] { return QTAlertViewUtil::instance().isShowing(); }));
    EXPECT_EQ(QTAlertViewUtil::instance().alertView()->lbMessage()->text(), QStringLiteral("注册成功"));
    tap(QTAlertViewUtil::instance().alertView()->btnDone());
    // A depth of 1 means that the four registration screens are gone and the login screen is on
    // top again.
    ASSERT_TRUE(waitUntil([&] { return presentedStack() && presentedStack()->viewControllers().size() == 1 && settled(); }));
    EXPECT_TRUE(presentedLogin());
    EXPECT_FALSE(UserAction::isLogin()) << "registering logs nobody in";
    EXPECT_EQ(sample.driverRecord(QString::fromLatin1(kMobile)).value("car_no").toString(), QStringLiteral("京A66666"));

    // Back to the home screen, then the new driver logs in: not vetted yet.
    tap(presentedLogin()->findChild<QWidget *>(QStringLiteral("bt_back")));
    // The home screen's button can be tapped again once nothing is presented over it.
    ASSERT_TRUE(waitUntil([&] { return window()->presentedViewControllers().empty() && settled(); }));
    std::shared_ptr<DriverSetVC> settings = openSettingsAs(QString::fromLatin1(kMobile), QString::fromLatin1(kPassword));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->cellAuthStatus()->lbTitle()->text(), QStringLiteral("您还不能抢单,马上去认证"));

    // Vetted by the stand-in's command, he is from his next login on.
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(sandbox::VetCommand::run({"vet", kMobile}, "127.0.0.1", standIn.port(), out, err), 0) << err.str();
    tap(settings->btnLogout());
    // The home screen has to be back at rest, as the next login begins with a tap on its settings
    // button.
    ASSERT_TRUE(waitUntil([&] { return delegate->ncRoot()->viewControllers().size() == 1 && settled(); }));
    settings = openSettingsAs(QString::fromLatin1(kMobile), QString::fromLatin1(kPassword));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->cellAuthStatus()->lbTitle()->text(), QStringLiteral("您已经通过认证"));
}

} // namespace
