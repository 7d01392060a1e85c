/*
 * Fixes the look and behaviour of the themed controls that helper functions build. Most tests make
 * a control and read back the ViewLayer attached to it, which holds the background, corner radius,
 * border and clipping; one test renders widgets into an image, because stored values do not prove
 * that anything is painted. Where a control has an action, a Target counts the calls after a
 * simulated click. The last test lays out plain widgets through the short constraint calls and
 * compares the resulting rectangles with hand-computed ones.
 */
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "ui/GL.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "ui/hu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <memory>

namespace vantro {
namespace {

// Counts the clicks that reach a control's action, so a test can tell one call from none or two.
// It is declared before the control in the tests and therefore outlives it.
class Target : public QObject {
public:
    void tapped() { ++taps; }
    int taps = 0;
};

TEST(ThemedControls, TheSeparatorLineIsALightGreyViewWithoutFrame)
{
    std::unique_ptr<QWidget> line(hu::hw_lineView());
    EXPECT_EQ(line->geometry(), QRect(0, 0, 0, 0));
    EXPECT_EQ(ViewLayer::backgroundColor(line.get()), QColor(209, 209, 209));
}

TEST(ThemedControls, ChoiceLabelsSwitchOnlyTheirBorderColour)
{
    auto label = std::make_unique<QLabel>(QStringLiteral("1"));
    label->resize(30, 30);
    hu::car_roundCircle_none_line(label.get());
    const ViewLayer *layer = ViewLayer::find(label.get());
    ASSERT_NE(layer, nullptr);
    // The border is transparent here rather than absent: the comparison below also requires its
    // width to be 1 already in this state, so switching the colour cannot shift the content.
    EXPECT_EQ(layer->borderColor().alpha(), 0);
    // Gathers what must stay the same across the switch. The tuple holds copies, so the one taken
    // before the second call is unaffected by it, and contentsRect() would reveal a changed frame
    // or margin.
    const auto shape = [&] {
        return std::tuple(label->size(), label->text(), layer->cornerRadius(), layer->borderWidth(), layer->masksToBounds(),
                          label->contentsRect());
    };
    const auto before = shape();
    hu::car_roundCircle_white_line(label.get());
    EXPECT_EQ(layer->borderColor(), QColor(255, 255, 255));
    EXPECT_EQ(shape(), before);
    // Half of the 30 pixel side, which turns the square label into a circle.
    EXPECT_EQ(layer->cornerRadius(), 15);
    EXPECT_EQ(layer->borderWidth(), 1);
    EXPECT_TRUE(layer->masksToBounds());
}

TEST(ThemedControls, RoundAndGreenButtons)
{
    std::unique_ptr<Button> login(hu::hw_roundButtonWithTitle(QStringLiteral("登 录"), QColor(255, 255, 255), QColor(45, 193, 165)));
    EXPECT_EQ(login->title(Button::State::Normal), QStringLiteral("登 录"));
    // The pressed state is checked as well, so that the title and its colour do not change under
    // the finger.
    EXPECT_EQ(login->title(Button::State::Highlighted), QStringLiteral("登 录"));
    EXPECT_EQ(login->titleColor(Button::State::Highlighted), QColor(255, 255, 255));
    EXPECT_EQ(login->font().pixelSize(), 18);
    EXPECT_TRUE(login->font().bold());
    const ViewLayer *round = ViewLayer::find(login.get());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->backgroundColor(), QColor(45, 193, 165));
    EXPECT_EQ(round->cornerRadius(), 8);
    EXPECT_TRUE(round->masksToBounds());

    Target target;
    std::unique_ptr<Button> next(hu::hw_greenButtonWithTitle(QStringLiteral("去接乘客"), &target, &Target::tapped));
    EXPECT_EQ(next->font().pixelSize(), 18);
    EXPECT_FALSE(next->font().bold());
    EXPECT_EQ(next->titleColor(Button::State::Normal), QColor(255, 255, 255));
    const ViewLayer *green = ViewLayer::find(next.get());
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->backgroundColor(), QColor(45, 193, 165));
    EXPECT_EQ(green->cornerRadius(), 6);
    EXPECT_TRUE(green->masksToBounds());
    // The click below goes to the centre of the widget, so the button gets a definite size and is
    // shown first.
    next->resize(200, 44);
    next->show();
    QTest::mouseClick(next.get(), Qt::LeftButton);
    EXPECT_EQ(target.taps, 1);
}

TEST(ThemedControls, RoundedBackgroundsAndBordersArePainted)
{
    QWidget parent;
    parent.resize(200, 100);
    ViewLayer::setBackgroundColor(&parent, Qt::white);
    Button *button = hu::hw_roundButtonWithTitle(QString(), Qt::white, QColor(221, 70, 62));
    // From here the parent on the stack owns the button and deletes it, as it does the outlined
    // widget; neither may be held by a smart pointer.
    button->setParent(&parent);
    button->setGeometry(10, 10, 100, 40);
    auto *outlined = new QWidget(&parent);
    outlined->setGeometry(120, 10, 60, 60);
    GL::gg_borderColor(outlined, QColor(0, 0, 255), 3);
    // Shown after both children are in place, because a child added to a visible parent stays
    // hidden until it is shown itself and would be missing from the image.
    parent.show();

    // Widget coordinates serve as pixel coordinates below, which holds at a device pixel ratio of
    // 1. The button covers x 10 to 109 and y 10 to 49, so (60, 30) is its middle; the 3 pixel
    // border covers x 120 to 122 on its left side, so 121 lies within it.
    const QImage image = parent.grab().toImage();
    EXPECT_EQ(image.pixelColor(60, 30), QColor(221, 70, 62));     // the middle of the button
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));       // its corner is cut
    EXPECT_EQ(image.pixelColor(121, 40), QColor(0, 0, 255));      // the border, inside the frame
    EXPECT_EQ(image.pixelColor(150, 40), QColor(Qt::white));      // and nothing in the middle
}

TEST(ThemedControls, IconFieldsKeepTheirIconInA37PointColumn)
{
    // The second row names an image that does not exist. Everything but the image itself must come
    // out the same, so a missing icon cannot move the text.
    struct Case {
        QString icon;
        bool hasImage;
    } cases[] = {{QStringLiteral("icon_phone"), true}, {QStringLiteral("no_such_image"), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.icon.toStdString());
        std::unique_ptr<TextField> field(hu::car_textFieldWithIcon(c.icon, QStringLiteral("请输入您的手机号")));
        EXPECT_EQ(field->placeholderText(), QStringLiteral("请输入您的手机号"));
        EXPECT_EQ(field->font().pixelSize(), 15);
        const ViewLayer *layer = ViewLayer::find(field.get());
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->cornerRadius(), 8);
        EXPECT_TRUE(layer->masksToBounds());
        EXPECT_EQ(layer->borderColor(), QColor(45, 193, 165));
        EXPECT_EQ(layer->borderWidth(), 1);
        EXPECT_EQ(layer->backgroundColor(), QColor(255, 255, 255));

        auto *icon = qobject_cast<ImageView *>(field->leftView());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(field->leftViewMode(), TextField::ViewMode::Always);
        EXPECT_EQ(icon->size(), QSize(37, 37));
        EXPECT_EQ(icon->contentMode(), ImageView::ContentMode::Centre);
        // A missing picture leaves the image view in place with a null image, and it keeps its 37
        // by 37 size.
        EXPECT_EQ(icon->image().isNull(), !c.hasImage);
        EXPECT_EQ(field->textMargins().left(), 37);   // typing starts after the column

        field->resize(355, 37);
        field->show();
        // The field is as high as the icon view, so centring leaves no offset: (37 - 37) / 2 = 0.
        EXPECT_EQ(icon->geometry(), QRect(0, 0, 37, 37));
        EXPECT_TRUE(icon->isVisible());
    }
}

TEST(ThemedControls, BarTitleItemsAreAsWideAsTheirTitle)
{
    Target target;
    const auto item = hu::hw_itemWithTitle(QStringLiteral("确定"), &target, &Target::tapped);
    auto *button = qobject_cast<Button *>(item->view());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(item->isCustomView());
    EXPECT_EQ(button->font().pixelSize(), 15);
    EXPECT_EQ(button->titleColor(Button::State::Normal), QColor(255, 255, 255));
    // Measured with the button's own font, so the expectation holds whichever font the machine
    // supplies for these characters.
    EXPECT_EQ(button->width(), QFontMetrics(button->font()).size(0, QStringLiteral("确定")).width());
    button->show();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(target.taps, 1);
}

TEST(ThemedControls, ShortFormsAreTheLongForms)
{
    QWidget parent;
    parent.resize(375, 667);
    auto *icon = new QWidget(&parent);
    // This rectangle is the base of the next ones: x from 15 to 35, y from 40 to 70.
    makeConstraints(icon, [](ConstraintMaker &m) {
        m.l().e(15);
        m.t().e(40);
        m.w().me(20);
        m.h().me(30);
    });
    auto *label = new QWidget(&parent);
    makeConstraints(label, [&](ConstraintMaker &m) {
        m.l().e(GL::r(icon)).o(10);
        m.t().e(GL::t(icon)).o(-10);
        m.r().e(&parent).o(-10);
        m.b().le(GL::b(icon));
    });
    auto *centred = new QWidget(&parent);
    makeConstraints(centred, [&](ConstraintMaker &m) {
        m.cx().e(GL::cx(icon));
        m.cy().e(GL::cy(label));
        m.w().h().me(4);
    });
    auto *cover = new QWidget(&parent);
    makeConstraints(cover, [&](ConstraintMaker &m) { m.e().e(&parent); });
    auto *middle = new QWidget(&parent);
    makeConstraints(middle, [&](ConstraintMaker &m) {
        m.c().e(&parent);
        m.w().h().me(10);
    });
    // Constraints take effect in a layout pass, so it is forced here before any geometry is read.
    layoutIfNeeded(&parent);
    EXPECT_EQ(icon->geometry(), QRect(15, 40, 20, 30));
    // Across it runs from 15 + 20 + 10 = 45 to 375 - 10 = 365, which is 320 wide. Down it runs
    // from 40 - 10 = 30 to 70, the icon's lower edge, so the height is 40.
    EXPECT_EQ(label->geometry(), QRect(45, 30, 320, 40));
    // The centre is (25, 50): the icon's middle across, 15 + 10, and the label's middle down, 30 +
    // 20. Half of the side of 4 comes off both, giving (23, 48).
    EXPECT_EQ(centred->geometry(), QRect(23, 48, 4, 4));
    EXPECT_EQ(cover->geometry(), parent.rect());
    EXPECT_EQ(middle->geometry(), QRect(183, 329, 10, 10));   // 182.5, 328.5 rounded
}

} // namespace
} // namespace vantro
