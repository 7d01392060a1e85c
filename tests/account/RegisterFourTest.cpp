/*
 * Exercises the last registration step, which uploads four photos together with the data of the
 * earlier steps, and checks the parts sent, the message for each outcome, the screen shown
 * afterwards and that no photo file is left behind. stepFour() pushes the screen with its data
 * already set. pickPhoto() goes through the sheet and the fake picker, while allPhotos() fills the
 * images directly for tests that are about sending. The last two tests also use the earlier steps,
 * to tap buttons twice and to search the log after a whole registration.
 */
#include "RegistrationTest.h"

#include "account/RegisterFourVC.h"
#include "account/RegisterOneVC.h"
#include "account/RegisterThreeVC.h"
#include "account/RegisterTwoVC.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImageView.h"
#include "sandbox/SampleService.h"
#include "session/SavedLogin.h"
#include "session/UserAction.h"
#include "support/FakeImageSource.h"
#include "support/LogFileReader.h"
#include "support/ManualClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vantro;
using namespace vantro::test;
using namespace std::chrono_literals;
using sandbox::Reply;

namespace {

// One flat colour per photo, so that a single pixel tells which one was sent.
QImage photo(QColor colour)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class RegisterFour : public RegistrationTest {
protected:
    // Fills the public fields before the push, in place of the steps that otherwise hand these
    // values on.
    std::shared_ptr<RegisterFourVC> stepFour()
    {
        auto four = std::make_shared<RegisterFourVC>();
        four->mobile = QStringLiteral("13900139000");
        four->smsCode = QStringLiteral("482913");
        four->password = QStringLiteral("s3cret!");
        four->realname = QStringLiteral("李师傅");
        four->area = QStringLiteral("郑州");
        four->carno = QStringLiteral("豫A12345");
        return push(four);
    }

    // The driver taps the document's photo view, "相册" on the sheet, and picks.
    void pickPhoto(RegisterFourVC &four, int n, const QImage &image)
    {
        // n runs from 0 to 3 and picks both the photo view and the slot in images.
        clickOn(four.photoView(n));
        ActionSheet *sheet = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (sheet = window->findChild<ActionSheet *>(QStringLiteral("ActionSheet"))); }));
        // The button is found by its title, so its place on the sheet does not matter.
        for (int i = 0; i < sheet->numberOfButtons(); ++i)
            if (sheet->buttonTitle(i) == QStringLiteral("相册"))
                QTest::mouseClick(sheet->button(i), Qt::LeftButton);
        auto images = std::dynamic_pointer_cast<FakeImageSource>(Platform::get().images.shared());
        // choose() answers a request of the screen, so that request has to be there first.
        ASSERT_TRUE(waitUntil([&] { return !images->requests.empty(); }));
        images->choose({image, ImageOrientation::Up});
        // Emptied so that the next pick waits for its own request and does not take this one for
        // it.
        images->clear();
        // When a document is picked a second time its slot is filled from before, so this wait
        // then ends as soon as the sheet is gone.
        ASSERT_TRUE(waitUntil([&] { return !four.images[std::size_t(n)].isNull() && !window->findChild<ActionSheet *>(QStringLiteral("ActionSheet")); }));
        settle();
    }

    // Goes past the sheet and the picker; each slot gets its own colour.
    void allPhotos(RegisterFourVC &four)
    {
        const QColor colours[4] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int n = 0; n < 4; ++n)
            four.images[std::size_t(n)] = photo(colours[n]);
    }

    QStringList photosLeft() const
    {
        // Hidden and system entries are listed too, so that a leftover of any kind counts. A
        // directory that does not exist gives an empty list as well.
        return QDir(paths().libraryDir() + QStringLiteral("/tmp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

TEST_F(RegisterFour, TheFirstMissingPhotoIsNamedAndAPickedOneIsSentAsPicked)
{
    const auto four = stepFour();
    clickOn(four->btnDone());
    EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, QStringLiteral("请选择驾驶证图片")));
    // The checks follow the slots: with 0 and 1 filled, slot 2 is asked for (身份证), then slot 3
    // (交强险).
    pickPhoto(*four, 0, photo(Qt::red));
    pickPhoto(*four, 0, photo(Qt::cyan));   // picked again: the second counts
    pickPhoto(*four, 1, photo(Qt::green));
    clickOn(four->btnDone());
    EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, QStringLiteral("请选择身份证图片")));
    pickPhoto(*four, 2, photo(Qt::blue));
    clickOn(four->btnDone());
    EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, QStringLiteral("请选择交强险图片")));
    // Three taps so far, each stopped by an empty slot before anything was sent.
    EXPECT_EQ(service().requestCount(), 0);

    service().reply(QStringLiteral("usr/addDriver.shtml"), Reply::json(R"({"success":1,"message":"注册成功"})"));
    pickPhoto(*four, 3, photo(Qt::yellow));
    EXPECT_EQ(four->ivJiaZhao()->image().toImage().pixelColor(5, 5), QColor(Qt::cyan)) << "the view shows the photo";
    clickOn(four->btnDone());
    ASSERT_TRUE(waitUntil([&] { return alertShowing(); }));
    const auto requests = service().requestsTo(QStringLiteral("usr/addDriver.shtml"));
    ASSERT_EQ(requests.size(), 1u);
    QStringList names;
    QStringList values;
    // Text parts have no filename, so values collects the eight of them while names takes the
    // photo parts as well.
    for (const sandbox::RecordedPart &part : requests[0].parts) {
        names << part.name;
        if (part.filename.isEmpty())
            values << QString::fromUtf8(part.bytes);
    }
    // The text parts come first in alphabetical order, then the photos in slot order. The driver's
    // name goes out twice, as driName and usrName, and seats is 4 although stepFour() sets no such
    // value.
    EXPECT_EQ(names, QStringList({"area", "code", "driName", "ln", "mobile", "pwd", "seats", "usrName", "licImg",
                                  "carImg", "idImg", "insureImg"}));
    EXPECT_EQ(values, QStringList({"郑州", "482913", "李师傅", "豫A12345", "13900139000", "s3cret!", "4", "李师傅"}));
    // The eight text parts take the places 0 to 7, so place 8 is licImg, the photo of slot 0.
    const QImage sent = QImage::fromData(requests[0].parts.at(8).bytes, "JPEG");
    ASSERT_FALSE(sent.isNull());
    // JPEG does not keep colours exactly, hence the tolerance of 10. Red has hue 0 and cyan 180,
    // so the first pick could not pass.
    EXPECT_LT(qAbs(sent.pixelColor(5, 5).hue() - QColor(Qt::cyan).hue()), 10) << "the second photo went";
    EXPECT_EQ(sent.size(), four->images[0].size()) << "at the picker's size";
}

TEST_F(RegisterFour, EachReplyEndsInItsBoxWithTheOverlayGoneAndNoPhotoLeft)
{
    // Replaces the content type that Reply::json sets, to get a status 200 whose type is not
    // accepted.
    const auto typed = [](int status, const QByteArray &body, const QByteArray &type) {
        Reply reply = Reply::json(body, status);
        reply.contentType = type;
        return reply;
    };
    // The service's message is shown when there is one. A message that is absent or empty, an
    // empty body and a list all fall back to 注册失败, while a failed request shows the text of its
    // own error.
    struct Case {
        const char *what;
        Reply reply;
        const char *box;
    } const cases[] = {
        {"refused with a message", Reply::json(R"({"success":0,"message":"该手机号已注册"})"), "该手机号已注册"},
        {"refused without one", Reply::json(R"({"success":0})"), "注册失败"},
        {"refused with an empty one", Reply::json(R"({"success":0,"message":""})"), "注册失败"},
        {"an empty reply", Reply::json(""), "注册失败"},
        {"a list", Reply::json("[]"), "注册失败"},
        {"status 500", Reply::json("{}", 500), "Request failed: Internal Server Error (500)"},
        {"a web page", typed(200, "<html/>", "text/html"), "Request failed: unacceptable content-type: text/html"},
    };
    // One screen for all the rows: that the later ones still send shows that a failure keeps the
    // photos and lets the next tap through.
    const auto four = stepFour();
    allPhotos(*four);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        service().reply(QStringLiteral("usr/addDriver.shtml"), c.reply);
        clickOn(four->btnDone());
        ASSERT_TRUE(waitUntil([&] { return alertShowing(); }));
        EXPECT_EQ(alertText(), QString::fromUtf8(c.box));
        EXPECT_FALSE(ProgressOverlay::isShowing());
        // The alert must not come up before the files written for the upload have been removed.
        EXPECT_TRUE(photosLeft().isEmpty());
        tapAlertDone();
        EXPECT_EQ(top(), four) << "the screen stays, photos included";
        EXPECT_FALSE(four->images[3].isNull());
    }

    // A reply that trickles one byte a second ends at two minutes.
    Reply trickle = Reply::json(R"({"success":1,"message":"注册成功"})");
    trickle.trickle = 1s;
    service().reply(QStringLiteral("usr/addDriver.shtml"), trickle);
    // The rows above have sent their requests already, so the next one is recognised by the count
    // going up by one.
    const int before = service().requestCount();
    clickOn(four->btnDone());
    // The clock may be moved only once the request is under way; two minutes passing before the
    // tap had taken effect would not count against it.
    ASSERT_TRUE(waitUntil([&] { return service().requestCount() == before + 1; }));
    clock().advance(120s);
    ASSERT_TRUE(waitUntil([&] { return alertShowing(); }));
    EXPECT_EQ(alertText(), QStringLiteral("The request timed out."));
    EXPECT_FALSE(ProgressOverlay::isShowing());
    EXPECT_TRUE(photosLeft().isEmpty());
}

TEST_F(RegisterFour, AnAcceptedRegistrationEndsAtTheFirstScreenWithNobodyLoggedIn)
{
    // Success is accepted as a number, as a text and as a boolean.
    for (const char *success : {"1", "\"1\"", "true"}) {
        SCOPED_TRACE(success);
        // Saved afresh for each round, so that the check below shows the registration leaving
        // another driver's login alone.
        SavedLogin::save(QStringLiteral("13800138000"), QStringLiteral("123456"));
        service().reply(QStringLiteral("usr/addDriver.shtml"),
                        Reply::json(QByteArray(R"({"success":)") + success + R"(,"message":"注册成功"})"));
        // The earlier steps are put on the stack so that the return to the first screen has to
        // pass over all of them and not just close one.
        push(std::make_shared<RegisterOneVC>());
        push(std::make_shared<RegisterTwoVC>());
        push(std::make_shared<RegisterThreeVC>());
        const auto four = stepFour();
        allPhotos(*four);
        clickOn(four->btnDone());
        ASSERT_TRUE(waitUntil([&] { return alertShowing(); }));
        EXPECT_EQ(alertText(), QStringLiteral("注册成功"));
        EXPECT_FALSE(ProgressOverlay::isShowing());
        EXPECT_FALSE(alertHasCancel());
        EXPECT_EQ(top(), four) << "until the driver confirms";
        tapAlertDone();
        settle();
        EXPECT_EQ(top(), home);
        // Home is the only screen left, so none of the four steps can be gone back to.
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        EXPECT_FALSE(UserAction::instance().userLoginInfo());
        EXPECT_EQ(SavedLogin::mobile(), QStringLiteral("13800138000"));
        EXPECT_TRUE(photosLeft().isEmpty());
    }
}

TEST_F(RegisterFour, APhotoThatCannotBeWrittenSendsNothing)
{
    QTemporaryDir elsewhere;
    // Makes the photos' directory a link to another place, through which the upload must not
    // write. QFile::link fails if the name is taken, so this has to come before anything creates
    // tmp.
    ASSERT_TRUE(QFile::link(elsewhere.path(), paths().libraryDir() + QStringLiteral("/tmp")));
    const auto four = stepFour();
    allPhotos(*four);
    clickOn(four->btnDone());
    ASSERT_TRUE(waitUntil([&] { return alertShowing(); }));
    // The wording of the error is left open; the driver just has to be told something.
    EXPECT_FALSE(alertText().isEmpty());
    EXPECT_FALSE(ProgressOverlay::isShowing());
    EXPECT_EQ(service().requestCount(), 0);
    // Looks behind the link: nothing may have been written to the place it leads to.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    tapAlertDone();

    // The sending flag is down again: mended, the tap sends.
    ASSERT_TRUE(QFile::remove(paths().libraryDir() + QStringLiteral("/tmp")));
    service().reply(QStringLiteral("usr/addDriver.shtml"), Reply::json(R"({"success":0,"message":"资料不完整"})"));
    clickOn(four->btnDone());
    ASSERT_TRUE(waitUntil([&] { return alertShowing(); }));
    EXPECT_EQ(alertText(), QStringLiteral("资料不完整"));
}

TEST_F(RegisterFour, EachSendingButtonSendsOnceAndEachStepOpensOnce)
{
    // Each answer waits until both taps are in.
    for (const char *path : {"cli/sendSms.shtml", "usr/validateSmsCode.shtml", "sys/getNewHelp.shtml"})
        script(QString::fromLatin1(path), Reply::success());
    script(QStringLiteral("usr/addDriver.shtml"), Reply::json(R"({"success":0,"message":"x"})"));

    struct Case {
        const char *what;
        // Must not send anything itself, because the recorded requests are cleared before it runs
        // and exactly one is expected after the taps.
        std::function<std::shared_ptr<ViewController>()> open;   // the screen, filled in
        const char *button;
        const char *path;       // the request it sends, or null for a push
    } const cases[] = {
        {"获取验证码", [&] {
             auto one = push(std::make_shared<RegisterOneVC>());
             typeInto(one->tfMobile(), QStringLiteral("13800138000"));
             return one;
         }, "btnResend", "cli/sendSms.shtml"},
        {"下一步 of step one", [&] {
             auto one = push(std::make_shared<RegisterOneVC>());
             typeInto(one->tfMobile(), QStringLiteral("13800138000"));
             typeInto(one->tfSmsCode(), QStringLiteral("482913"));
             clickOn(one->lbAgree());
             return one;
         }, "btnNext", "usr/validateSmsCode.shtml"},
        {"the agreement", [&] { return push(std::make_shared<RegisterOneVC>()); }, "lbRule", "sys/getNewHelp.shtml"},
        {"注册完成", [&] {
             auto four = stepFour();
             allPhotos(*four);
             return four;
         }, "btnDone", "usr/addDriver.shtml"},
        {"下一步 of step two", [&] {
             auto two = push(std::make_shared<RegisterTwoVC>());
             typeInto(two->tfPwd(), QStringLiteral("123456"));
             typeInto(two->tfPwdC(), QStringLiteral("123456"));
             return two;
         }, "btnNext", nullptr},
        {"下一步 of step three", [&] {
             auto three = push(std::make_shared<RegisterThreeVC>());
             typeInto(three->tfName(), QStringLiteral("李师傅"));
             three->tfArea()->setText(QStringLiteral("郑州"));
             typeInto(three->tfCarNumber(), QStringLiteral("12345"));
             return three;
         }, "btnNext", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Slides are off while the row is set up, so that the stack is at rest when its depth is
        // taken.
        ViewController::setAnimationsEnabled(false);
        nav->popToRootViewControllerAnimated(false);
        settle();
        QTAlertViewUtil::instance().dismiss();
        // The count checked below takes in requests to any path, so those of the previous row have
        // to go.
        service().clearRequests();
        const std::shared_ptr<ViewController> screen = c.open();
        const std::size_t depth = nav->viewControllers().size();
        // Slides on, so that a push is still under way at the second tap.
        ViewController::setAnimationsEnabled(true);
        QWidget *button = child(screen, c.button);
        ASSERT_TRUE(button);
        // Keeps the first tap's request unanswered until the second tap is made. Otherwise a quick
        // answer could end it in between, and the second tap would rightly send again.
        held = true;
        clickOn(button);
        clickOn(button);
        held = false;
        if (c.path) {
            ASSERT_TRUE(waitForAnswers(QString::fromLatin1(c.path), 1));
            settle();
            // Counts the requests to all paths, so a second one of another kind would show as
            // well.
            EXPECT_EQ(service().requestCount(), 1);
        } else {
            settle();
        }
        // A sending button may or may not open a screen after its answer, so this is an upper
        // limit; for the rows without a path the exact depth is checked next.
        EXPECT_LE(nav->viewControllers().size(), depth + 1) << "one screen at most";
        if (!c.path) {
            EXPECT_EQ(nav->viewControllers().size(), depth + 1);
        }
    }
}

TEST_F(RegisterFour, NeitherThePasswordNorTheCodeReachesTheLog)
{
    // Lets the sample service issue and check the codes instead of scripting success, so the code
    // searched for in the log is one that was really in use.
    sandbox::SampleService sample;
    sample.smsCodes().install(service());
    const auto one = push(std::make_shared<RegisterOneVC>());
    typeInto(one->tfMobile(), QStringLiteral("13900139000"));
    clickOn(one->btnResend());
    ASSERT_TRUE(waitForAnswers(QStringLiteral("cli/sendSms.shtml"), 1));
    const QString code = sample.smsCodes().currentCode(QStringLiteral("13900139000"));
    // Checked before the code is used: an empty text is found in any log and would look like a
    // leak at the end.
    ASSERT_EQ(code.size(), 6);
    typeInto(one->tfSmsCode(), code);
    clickOn(one->lbAgree());
    clickOn(one->btnNext());
    // Waits for the push to finish as well as to begin, so that the typing below meets a screen at
    // rest.
    ASSERT_TRUE(waitUntil([&] { return std::dynamic_pointer_cast<RegisterTwoVC>(top()) && settledNow(); }));
    const auto two = std::dynamic_pointer_cast<RegisterTwoVC>(top());
    typeInto(two->tfPwd(), QStringLiteral("Pw-77x"));
    typeInto(two->tfPwdC(), QStringLiteral("Pw-77x"));
    clickOn(two->btnNext());
    settle();
    const auto three = std::dynamic_pointer_cast<RegisterThreeVC>(top());
    ASSERT_TRUE(three);
    typeInto(three->tfName(), QStringLiteral("李师傅"));
    three->tfArea()->setText(QStringLiteral("郑州"));
    typeInto(three->tfCarNumber(), QStringLiteral("12345"));
    clickOn(three->btnNext());
    settle();
    const auto four = std::dynamic_pointer_cast<RegisterFourVC>(top());
    ASSERT_TRUE(four);
    // The password typed in step two has arrived here, so it is part of the upload whose traces
    // are searched for.
    EXPECT_EQ(four->password, QStringLiteral("Pw-77x"));
    allPhotos(*four);
    service().reply(QStringLiteral("usr/addDriver.shtml"), Reply::json(R"({"success":1,"message":"注册成功"})"));
    clickOn(four->btnDone());
    ASSERT_TRUE(waitUntil([&] { return alertShowing(); }));

    // Read after the final alert, when the whole registration including the upload has run.
    const QByteArray log = LogFileReader::bytes();
    EXPECT_TRUE(log.contains("validateSmsCode")) << "the request path's lines are there";
    EXPECT_FALSE(log.contains("Pw-77x"));
    EXPECT_FALSE(log.contains(code.toLatin1()));
    EXPECT_FALSE(log.contains("addDriver")) << "the upload logs nothing";
}

} // namespace
