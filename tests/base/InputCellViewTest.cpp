/*
 * Pins down the layout of the input row in pixels: its own size and hairlines, then the title,
 * input field, second label, arrow and right view that are added to it. Each test builds a row,
 * adds the parts, calls layoutIfNeeded() and only then reads geometries, since positions are
 * settled by the layout. Where visibility matters, the row is also painted and single pixels are
 * compared.
 */
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/IntrinsicSize.h"
#include "support/PlatformTest.h"
#include "ui/Child.h"
#include "ui/InputCellView.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <cmath>

using namespace vantro;

namespace {

class InputCellViewTest : public test::PlatformTest {
protected:
    static QLabel *label(const QString &text) { return Child::labelWithTitle(text, 15, Theme::textPrimary()); }

    // What the row shows at a point.
    static QColor shownAt(QWidget *row, int x, int y) { return row->grab().toImage().pixelColor(x, y); }
};

} // namespace

TEST_F(InputCellViewTest, ARowIsAsWideAsTheScreenAndHasAHairlineAlongTopAndBottom)
{
    for (int screenWidth : {375, 320}) {
        SCOPED_TRACE(screenWidth);
        Theme::setScreenWidth(screenWidth);
        QWidget parent;
        // Wider than both screen widths, so the row's width can only come from the theme and not
        // from its parent.
        parent.resize(400, 300);
        InputCellView fresh(&parent);
        layoutIfNeeded(&fresh);
        EXPECT_EQ(fresh.geometry(), QRect(0, 0, screenWidth, 45));
        EXPECT_EQ(ViewLayer::backgroundColor(&fresh), QColor(255, 255, 255));

        ASSERT_TRUE(fresh.vTop());
        ASSERT_TRUE(fresh.vBottom());
        EXPECT_EQ(fresh.vTop()->geometry(), QRect(0, 0, screenWidth, 1));
        EXPECT_EQ(fresh.vBottom()->geometry(), QRect(0, 44, screenWidth, 1));
        EXPECT_EQ(ViewLayer::backgroundColor(fresh.vTop()), QColor(209, 209, 209));
        EXPECT_EQ(ViewLayer::backgroundColor(fresh.vBottom()), QColor(209, 209, 209));
        // The hairlines have to be painted and not just placed: the first and last of the 45 pixel
        // rows are grey, and the middle one is white.
        EXPECT_EQ(shownAt(&fresh, screenWidth / 2, 0), QColor(209, 209, 209));
        EXPECT_EQ(shownAt(&fresh, screenWidth / 2, 44), QColor(209, 209, 209));
        EXPECT_EQ(shownAt(&fresh, screenWidth / 2, 22), QColor(255, 255, 255));
    }
}

TEST_F(InputCellViewTest, TheFieldSpansFrom90To50BeforeTheRightWhateverTheTitle)
{
    // The second title has seven characters; at size 15 and starting at 15 it reaches to roughly
    // 120, past the field's left edge at 90. The field must stay where it is all the same.
    for (const QString &title : {QStringLiteral("姓名"), QStringLiteral("车辆识别代号码")}) {
        SCOPED_TRACE(title.toStdString());
        InputCellView row;
        QLabel *lbTitle = label(title);
        // Measured before the label joins the row, so the row's layout cannot have influenced the
        // value.
        const QSizeF natural = IntrinsicSize::of(lbTitle);
        row.addTitleLabel(lbTitle);
        TextField *field = Child::textFiledWithText(QString(), QStringLiteral("请输入"), 15);
        row.addInputField(field);
        layoutIfNeeded(&row);

        EXPECT_EQ(row.lbTitle(), lbTitle);
        EXPECT_EQ(lbTitle->parentWidget(), &row);
        EXPECT_EQ(lbTitle->geometry().left(), 15);
        EXPECT_EQ(lbTitle->width(), int(std::lround(natural.width())));
        // QRect::center() works on whole pixel indices, hence the added half: a label 21 high at y
        // = 12 covers 12 to 32, its center() is 22, and its true middle is 22.5, that of the 45
        // high row.
        EXPECT_NEAR(lbTitle->geometry().center().y() + 0.5, 22.5, 1.0);
        EXPECT_EQ(field->geometry(), QRect(90, 0, 375 - 90 - 50, 45));
        EXPECT_TRUE(field->alignment() & Qt::AlignVCenter);
        // The row and its hairline show through the field.
        EXPECT_EQ(shownAt(&row, 200, 0), QColor(209, 209, 209));
    }
}

TEST_F(InputCellViewTest, TheTitleKeepsTheSizeOfItsTextWhenItWasAdded)
{
    InputCellView row;
    QLabel *title = label(QStringLiteral("电话"));
    row.addTitleLabel(title);
    layoutIfNeeded(&row);
    const QSize added = title->size();
    title->setText(QStringLiteral("紧急联系人电话"));
    layoutIfNeeded(&row);
    // The size is fixed when the title is added, so a longer text set later does not widen the
    // label, even after another layout pass.
    EXPECT_EQ(title->size(), added);
}

TEST_F(InputCellViewTest, TheSecondLabelFollowsTheTitleAndTheArrowSits10FromTheRight)
{
    InputCellView row;
    QLabel *title = label(QStringLiteral("车型"));
    row.addTitleLabel(title);
    QLabel *second = label(QStringLiteral("大众 帕萨特"));
    row.addSecondLabel(second);
    row.showRightArrow();
    layoutIfNeeded(&row);

    // QRect::right() is the last pixel inside, so 1 is added to get the edge from which the gap of
    // 15 is measured.
    EXPECT_EQ(second->geometry().left(), title->geometry().right() + 1 + 15);
    EXPECT_EQ(second->geometry().right() + 1, 375 - 50);
    EXPECT_NEAR(second->geometry().center().y() + 0.5, 22.5, 1.0);

    auto *arrow = row.findChild<ImageView *>("rightArrow");
    ASSERT_TRUE(arrow);
    const QPixmap image = imageNamed("rightArrow");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(arrow->image().toImage(), image.toImage());
    // The size in layout units, not in image pixels: a pixmap with a device pixel ratio of 2 shows
    // at half its pixel size.
    EXPECT_EQ(arrow->size(), image.deviceIndependentSize().toSize());
    EXPECT_EQ(arrow->geometry().right() + 1, 375 - 10);
    EXPECT_NEAR(arrow->geometry().center().y() + 0.5, 22.5, 1.0);
}

TEST_F(InputCellViewTest, ARightViewWithoutANaturalSizeKeepsItsOwn)
{
    InputCellView row;
    // A plain coloured view reports no natural size, so the 12 by 12 it was created with has to
    // survive the layout.
    auto *mark = Child::viewWithColor(Theme::themeGreen(), QRect(0, 0, 12, 12));
    row.addRightView(mark);
    QLabel *second = label(QStringLiteral("无标题"));
    row.addSecondLabel(second);   // no title: it starts where a title would
    layoutIfNeeded(&row);
    // From the left this is 375 - 10 - 12 = 353.
    EXPECT_EQ(mark->geometry(), QRect(375 - 10 - 12, 17, 12, 12));   // centred: 16.5 rounds to 17
    EXPECT_EQ(second->geometry().left(), 15);
}
