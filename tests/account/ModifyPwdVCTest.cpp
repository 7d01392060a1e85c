/*
 * Runs the password change screen through its field checks, an accepted change, refusals and a
 * reply that comes after the screen was left. fill() types the pair and commit() sends it and
 * waits for the end, while rejected pairs and the held reply are tapped directly. Besides the
 * messages and request bodies, the tests watch the saved password, which must follow an accepted
 * change and stay as it is otherwise.
 */
#include "AccountScreensTest.h"

#include "account/ModifyPwdVC.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "ui/TextField.h"

#include <QUrl>

using namespace vantro;
using namespace vantro::test;
using sandbox::Reply;

namespace {

const QString kChange = QStringLiteral("usr/changePwd.shtml");

class PasswordChange : public AccountScreensTest {
protected:
    std::shared_ptr<ModifyPwdVC> open()
    {
        return push<ModifyPwdVC>();
    }

    // Despite its name tfOldPwd takes the new password, as its placeholder 请输入新密码 says, and
    // tfNewPwd takes the confirmation. The old password is not asked for.
    void fill(ModifyPwdVC &screen, const QString &password, const QString &confirmation)
    {
        screen.tfOldPwd()->setText(password);
        screen.tfNewPwd()->setText(confirmation);
    }

    // sentAfter is the test's total of change requests after this tap. The busy flag is waited for
    // too, since the request is recorded before its reply is handled.
    void commit(ModifyPwdVC &screen, size_t sentAfter)
    {
        clickOn(screen.btnCommit());
        ASSERT_TRUE(waitUntil([&] { return sent(kChange).size() == sentAfter && !screen.isSending(); }));
        settle();
    }
};

} // namespace

TEST_F(PasswordChange, ChecksRunInOrderAndAnyMatchingPairIsSent)
{
    // A refused change leaves the screen where it is, so one screen can serve all the rows.
    script(kChange, refused("稍后再试"));
    const auto screen = open();
    EXPECT_EQ(screen->title(), "修改密码");
    EXPECT_EQ(screen->tfOldPwd()->placeholderText(), "请输入新密码");
    EXPECT_TRUE(screen->tfOldPwd()->isSecureTextEntry());
    EXPECT_TRUE(screen->tfNewPwd()->isSecureTextEntry());
    // Beyond being filled in and equal there is no rule on the password here: the single character
    // x is sent, while Abcdef and abcdef count as different.
    struct Case {
        const char *name;
        QString password, confirmation, error;   // error empty: sent
    } cases[] = {
        {"both empty", "", "", "请输入新密码"},
        {"only a confirmation", "", "abcdef", "请输入新密码"},
        {"no confirmation", "abcdef", "", "请输入确认密码"},
        {"one character differs", "abcdef", "abcdeg", "两次密码不致"},
        {"letter case differs", "Abcdef", "abcdef", "两次密码不致"},
        {"one character", "x", "x", ""},
        {"blanks and the form's characters", " a&b=c+", " a&b=c+", ""},
    };
    size_t sends = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Overlay and alert are cleared so that a row cannot pass on the message of the one
        // before.
        ProgressOverlay::dismiss();
        QTAlertViewUtil::instance().dismiss();
        fill(*screen, c.password, c.confirmation);
        if (!c.error.isEmpty()) {
            clickOn(screen->btnCommit());
            EXPECT_EQ(overlayError(), c.error);
            EXPECT_FALSE(screen->isSending());
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(commit(*screen, ++sends));
        const auto request = sent(kChange).back();
        // One copy of the password goes out, percent-encoded: the last row sends %20a%26b%3Dc%2B.
        // Left as typed, its & would end the field early.
        EXPECT_EQ(request.body, "pwd=" + QUrl::toPercentEncoding(c.password) + "&token=T-SESSION");
    }
    EXPECT_EQ(sent(kChange).size(), sends);
}

TEST_F(PasswordChange, AnAcceptedChangeReplacesTheSavedPasswordAndGoesHome)
{
    script(kChange, Reply::success());
    const auto screen = open();
    fill(*screen, "654321", "654321");
    ASSERT_NO_FATAL_FAILURE(commit(*screen, 1));
    EXPECT_EQ(alertText(), "密码修改成功");
    EXPECT_EQ(credentials().password(), "654321") << "or the next silent login sends the old one";
    EXPECT_EQ(prefs().value("Username").toString(), "13800138000");
    // The change leaves the session as it is, so the same token stays in use.
    EXPECT_EQ(UserAction::currUser()->token, "T-SESSION");
    tapAlertDone();
    settle();
    EXPECT_EQ(top(), home);
}

TEST_F(PasswordChange, AChangeWritesNoPasswordWhereNoneIsSaved)
{
    credentials().setPassword("");   // a logout emptied it
    script(kChange, Reply::success());
    const auto screen = open();
    fill(*screen, "654321", "654321");
    // Counted after the emptying above, so that only writes made by the change show. The empty
    // text alone would not reveal that an empty password had been written again.
    const int writes = credentials().writes();
    ASSERT_NO_FATAL_FAILURE(commit(*screen, 1));
    EXPECT_EQ(alertText(), "密码修改成功");
    EXPECT_EQ(credentials().password(), "");
    EXPECT_EQ(credentials().writes(), writes);
}

TEST_F(PasswordChange, ARefusalShowsTheServicesMessageAndAFailureTheOverlays)
{
    const auto screen = open();
    fill(*screen, "654321", "654321");
    script(kChange, refused("密码过于简单"));
    ASSERT_NO_FATAL_FAILURE(commit(*screen, 1));
    EXPECT_EQ(alertText(), "密码过于简单");
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(credentials().password(), "123456");
    QTAlertViewUtil::instance().dismiss();

    // No message of the service to show this time: a status 500 ends in the overlay, and the alert
    // dismissed above must not come back.
    script(kChange, Reply::json("oops", 500));
    ASSERT_NO_FATAL_FAILURE(commit(*screen, 2));
    EXPECT_EQ(overlayError(), "服务器异常,请重试");
    EXPECT_FALSE(alertShowing());
    EXPECT_EQ(screen->tfOldPwd()->text(), "654321");
    EXPECT_EQ(credentials().password(), "123456");
}

TEST_F(PasswordChange, ALateConfirmationStillShowsButMovesNoScreen)
{
    // The scripted handler reads the flag while it answers, so it may be raised before the script
    // is set.
    held = true;
    script(kChange, Reply::success());
    auto screen = open();
    fill(*screen, "654321", "654321");
    clickOn(screen->btnCommit());
    ASSERT_TRUE(waitUntil([&] { return sent(kChange).size() == 1; }));
    nav->popViewControllerAnimated(false);
    settle();
    screen.reset();
    held = false;
    ASSERT_TRUE(waitForAnswers(kChange, 1));
    ASSERT_TRUE(waitUntil([&] { return alertShowing(); }));
    EXPECT_EQ(alertText(), "密码修改成功");
    // The service has accepted the new password, so the saved one must follow even though the
    // screen is gone.
    EXPECT_EQ(credentials().password(), "654321");
    tapAlertDone();
    settle();
    // The pop uncovered the menu. Confirming normally leads home, so the menu still on top shows
    // that the late reply moved nothing.
    EXPECT_EQ(top(), menu);
}
