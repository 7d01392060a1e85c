/*
 * Covers the registration steps after the first: the password check of step two, the name, area
 * and plate checks of step three with its pickers, and the values handed on to the next screen. It
 * also checks when the keyboard manager is on and which pictures the step indicator shows. Screens
 * receive earlier input through public members, which the tests set before pushing, so a step can
 * be tried without walking through those before it. After a click on Next the tests settle before
 * looking at the top screen, as a passed check brings up a new one.
 */
#include "RegistrationTest.h"

#include "account/RegisterFourVC.h"
#include "account/RegisterStepView.h"
#include "account/RegisterThreeVC.h"
#include "account/RegisterTwoVC.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/KeyboardObserver.h"
#include "platform/ui/PickerInputBinding.h"
#include "platform/ui/PickerInputPanel.h"
#include "platform/ui/PickerToolbar.h"
#include "platform/ui/PickerView.h"
#include "ui/CommonUtil.h"

#include <QLabel>

using namespace vantro;
using namespace vantro::test;

namespace {

class RegisterSteps : public RegistrationTest {
protected:
    // Takes the place of step two's hand-over. The three values differ from each other, so a
    // mix-up on the way to step four would show.
    std::shared_ptr<RegisterThreeVC> stepThree()
    {
        auto three = std::make_shared<RegisterThreeVC>();
        three->mobile = QStringLiteral("13900139000");
        three->smsCode = QStringLiteral("482913");
        three->password = QStringLiteral("s3cret!");
        return push(three);
    }

    // Opens the picker from a view (the area field, the prefix label), taps rows
    // (column, row) and one of the bar's buttons.
    void pick(RegisterThreeVC &three, QWidget *opener, QWidget *carrier,
              std::initializer_list<std::pair<int, int>> taps, bool confirm)
    {
        // The input binding belongs to the carrier, which need not be the widget tapped: the area
        // field is both, while the prefix label opens the picker through tfHidden. An ASSERT that
        // fails in this helper ends the helper, not the test that called it.
        PickerInputBinding *input = PickerInputBinding::of(carrier);
        clickOn(opener);
        ASSERT_TRUE(waitUntil([&] { return input->isFirstResponder() && input->panel()->isVisible(); }));
        PickerView *picker = three.pv();
        ASSERT_EQ(picker->window(), window.get()) << "the picker shows in its field's panel";
        // An earlier choice must not be remembered, in any column. Callers rely on this when they
        // confirm without a tap and expect the first row.
        for (int column = 0; column < picker->numberOfComponents(); ++column)
            EXPECT_EQ(picker->selectedRowInComponent(column), 0) << "it opens at the first row";
        for (const auto &[column, row] : taps) {
            clickOn(picker);   // makes sure the wheel is laid out where it shows
            // The click goes to the window, not straight to the picker, so the centre of the row
            // is mapped from the picker's coordinates to the window's. Qt then finds the widget
            // under that point.
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                              picker->mapTo(window.get(), picker->rectForRow(row, column).center()));
            // The selection may arrive later than the click; going on too early could confirm the
            // old row.
            ASSERT_TRUE(waitUntil([&] { return picker->selectedRowInComponent(column) == row; }));
        }
        clickOn(confirm ? static_cast<QWidget *>(three.toolbar()->doneButton())
                        : static_cast<QWidget *>(three.toolbar()->cancelButton()));
        // Done and Cancel both close the input, and the next pick needs it closed to begin with.
        ASSERT_TRUE(waitUntil([&] { return !input->isFirstResponder(); }));
    }

    static bool shows(ImageView *view, const char *picture)
    {
        return view->image().toImage() == imageNamed(QString::fromLatin1(picture)).toImage();
    }
};

TEST_F(RegisterSteps, StepTwoChecksThePasswordsAndHandsThemOn)
{
    // The lengths tried are 5 and 17, just outside 6 to 16. In the sixth row both lengths are
    // allowed but the texts differ, and a mismatch gives the same message as a bad length. The
    // last password has exactly 6 characters counting its two spaces; trimmed it would have 5 and
    // be refused.
    struct Case {
        const char *password;
        const char *confirmation;
        const char *text;   // null: step three opens
    } const cases[] = {
        {"", "", "请输入密码"},
        {"", "abcdef", "请输入密码"},
        {"abcdef", "", "请输入确认密码"},
        {"abcde", "abcde", "请输入6-16位密码"},
        {"abcdefghijklmnopq", "abcdefghijklmnopq", "请输入6-16位密码"},
        {"abcdef", "abcdefg", "请输入6-16位密码"},
        {" 密码 12", " 密码 12", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.password) + "/" + c.confirmation);
        auto two = std::make_shared<RegisterTwoVC>();
        two->mobile = QStringLiteral("13900139000");
        two->smsCode = QStringLiteral("482913");
        push(two);
        typeInto(two->tfPwd(), QString::fromUtf8(c.password));
        typeInto(two->tfPwdC(), QString::fromUtf8(c.confirmation));
        clickOn(two->btnNext());
        // Settling serves both outcomes: a refused password leaves step two on top, an accepted
        // one needs its transition to finish.
        settle();
        if (c.text) {
            EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, QString::fromUtf8(c.text)));
            EXPECT_EQ(top(), two);
            continue;
        }
        const auto three = std::dynamic_pointer_cast<RegisterThreeVC>(top());
        ASSERT_TRUE(three);
        EXPECT_EQ(three->mobile, QStringLiteral("13900139000"));
        EXPECT_EQ(three->smsCode, QStringLiteral("482913"));
        EXPECT_EQ(three->password, QStringLiteral(" 密码 12")) << "nothing trimmed";
    }
}

TEST_F(RegisterSteps, StepThreeChecksNameAreaAndPlateInUtf16Units)
{
    // The plate's typed part must be five units long, and its characters are free: "A-1 b" passes
    // with a hyphen and a space. The car's literal is split before 123 because a hex escape takes
    // in all hex digits that follow it, so the digits would otherwise become part of the last
    // byte.
    struct Case {
        const char *name;
        bool area;
        const char *typed;
        const char *text;   // null: step four opens
    } const cases[] = {
        {"", true, "12345", "请输入姓名"},
        {"李师傅", false, "12345", "请选择区域"},
        {"李师傅", true, "1234", "请输入正确的车牌号"},
        {"李师傅", true, "123456", "请输入正确的车牌号"},
        {"李师傅", true, "\xF0\x9F\x9A\x97" "123", nullptr},   // a car and three digits: five units
        {"李师傅", true, "A-1 b", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.typed);
        const auto three = stepThree();
        typeInto(three->tfName(), QString::fromUtf8(c.name));
        if (c.area)
            pick(*three, three->tfArea(), three->tfArea(), {}, true);
        three->tfCarNumber()->setText(QString::fromUtf8(c.typed));
        clickOn(three->btnNext());
        settle();
        if (c.text) {
            EXPECT_TRUE(overlayShows(ProgressOverlay::Mode::Error, QString::fromUtf8(c.text)));
            EXPECT_EQ(top(), three);
            continue;
        }
        const auto four = std::dynamic_pointer_cast<RegisterFourVC>(top());
        ASSERT_TRUE(four);
        // The prefix was not touched, so its starting text 京A goes in front: "A-1 b" becomes
        // "京AA-1 b".
        EXPECT_EQ(four->carno, QStringLiteral("京A") + QString::fromUtf8(c.typed));
        EXPECT_EQ(four->realname, QString::fromUtf8(c.name));
        // The area was confirmed without tapping a row, which selects the first city.
        EXPECT_EQ(four->area, CommonUtil::arrCarCitys().first());
        EXPECT_EQ(four->mobile, QStringLiteral("13900139000"));
        EXPECT_EQ(four->smsCode, QStringLiteral("482913"));
        EXPECT_EQ(four->password, QStringLiteral("s3cret!"));
    }
}

TEST_F(RegisterSteps, ThePickersSetTheAreaAndThePrefixFromTheirFirstRows)
{
    const auto three = stepThree();
    const QStringList cities = CommonUtil::arrCarCitys();
    // Three rounds on one field: confirming row 2 sets the third city, cancelling on row 1 keeps
    // it, and confirming without a tap sets the first city, because the picker opens at row 0 and
    // not at the current choice.
    pick(*three, three->tfArea(), three->tfArea(), {{0, 2}}, true);
    EXPECT_EQ(three->tfArea()->text(), cities.at(2));
    pick(*three, three->tfArea(), three->tfArea(), {{0, 1}}, false);
    EXPECT_EQ(three->tfArea()->text(), cities.at(2)) << "cancelled";
    pick(*three, three->tfArea(), three->tfArea(), {}, true);
    EXPECT_EQ(three->tfArea()->text(), cities.at(0)) << "confirmed at the first row";

    EXPECT_EQ(three->lbCarNumberPrefix()->text(), QStringLiteral("京A"));
    // Row 2 of the first column is 沪 and row 1 of the second is B; both columns together make the
    // prefix.
    pick(*three, three->lbCarNumberPrefix(), three->tfHidden(), {{0, 2}, {1, 1}}, true);
    EXPECT_EQ(three->lbCarNumberPrefix()->text(), QStringLiteral("沪B"));
    // And the area's list again after the prefix's.
    pick(*three, three->tfArea(), three->tfArea(), {{0, 1}}, true);
    EXPECT_EQ(three->tfArea()->text(), cities.at(1));

    typeInto(three->tfName(), QStringLiteral("李师傅"));
    typeInto(three->tfCarNumber(), QStringLiteral("12345"));
    clickOn(three->btnNext());
    settle();
    const auto four = std::dynamic_pointer_cast<RegisterFourVC>(top());
    ASSERT_TRUE(four);
    // The picked prefix has to reach step four, not just the label.
    EXPECT_EQ(four->carno, QStringLiteral("沪B12345"));
}

TEST_F(RegisterSteps, TheKeyboardManagerIsOffExactlyWhileStepThreeShows)
{
    KeyboardObserver &keyboard = KeyboardObserver::instance();
    // Both switches must agree with the wanted state, so managerOn(false) demands that both are
    // off and is not merely the opposite of managerOn(true).
    const auto managerOn = [&](bool on) { return keyboard.isManagerEnabled() == on && keyboard.isToolbarEnabled() == on; };
    push(std::make_shared<RegisterTwoVC>());
    EXPECT_TRUE(managerOn(true)) << "step two";
    stepThree();
    EXPECT_TRUE(managerOn(false)) << "step three";
    // Step three stays on the stack beneath step four, yet the manager must come back on: what
    // counts is the screen showing. Popping back to step three has to switch it off again.
    push(std::make_shared<RegisterFourVC>());
    EXPECT_TRUE(managerOn(true)) << "step four";
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(managerOn(false)) << "back on step three";
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(managerOn(true)) << "back on step two";
}

TEST(RegisterStepIndicator, EachStepLightsItsIconAndTheLinkAfterIt)
{
    // Step n shows the _b picture for icon n alone, so steps already passed do not stay lit, and
    // line_02 for link n. Step 4 has no link after it, and 0 and 5, outside the range, light
    // nothing.
    struct Case {
        int step;
        const char *lit[7];     // the pictures of icons 1-4 and links left, centre, right
    } const cases[] = {
        {1, {"guide_01_b", "guide_02_a", "guide_03_a", "guide_04_a", "line_02", "line_01", "line_01"}},
        {2, {"guide_01_a", "guide_02_b", "guide_03_a", "guide_04_a", "line_01", "line_02", "line_01"}},
        {3, {"guide_01_a", "guide_02_a", "guide_03_b", "guide_04_a", "line_01", "line_01", "line_02"}},
        {4, {"guide_01_a", "guide_02_a", "guide_03_a", "guide_04_b", "line_01", "line_01", "line_01"}},
        {0, {"guide_01_a", "guide_02_a", "guide_03_a", "guide_04_a", "line_01", "line_01", "line_01"}},
        {5, {"guide_01_a", "guide_02_a", "guide_03_a", "guide_04_a", "line_01", "line_01", "line_01"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        // A new indicator for each row keeps one step's pictures from carrying over into the next.
        RegisterStepView indicator;
        indicator.updateUIWithStep(c.step);
        // The order must match that of lit, since both arrays are read with the same index.
        ImageView *const views[7] = {indicator.ivStep1(), indicator.ivStep2(), indicator.ivStep3(), indicator.ivStep4(),
                                     indicator.ivLineLeft(), indicator.ivLineCenter(), indicator.ivLineRight()};
        for (int i = 0; i < 7; ++i)
            EXPECT_TRUE(views[i]->image().toImage() == imageNamed(QString::fromLatin1(c.lit[i])).toImage())
                << views[i]->objectName().toStdString() << " should show " << c.lit[i];
    }
}

} // namespace
