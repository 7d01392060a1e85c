/*
 * Checks the factories that make labels, buttons, plain views, text fields and image views, then
 * the loading of named images and the pictures drawn at build time. Each test makes a widget
 * without a parent, holds it in a unique_ptr and compares its size, font and colours with values
 * measured or written out here. Button tests send mouse events and count what reaches a small
 * target object. Screen width is process-wide state, so the test that changes it puts it back.
 */
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/PackedPicture.h"
#include "platform/ui/SvgRaster.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <memory>

namespace vantro {
namespace {

// A target that counts the taps it is sent, with the control it was sent from.
class Target : public QObject {
public:
    // Takes the button as an argument, so a test can check which control sent the tap;
    // tappedPlain() covers actions that take no argument.
    void tapped(Button *sender)
    {
        ++taps;
        last = sender;
    }
    void tappedPlain() { ++plainTaps; }

    int taps = 0;
    int plainTaps = 0;
    Button *last = nullptr;
};

// Compares the size with pixelSize(), since the factories' points are set as font pixels;
// pointSize() answers -1 for such a font. The checks are EXPECTs, so one wrong property does not
// hide the others.
void expectFont(const QFont &font, int points, bool bold)
{
    EXPECT_EQ(font.family(), QApplication::font().family());
    EXPECT_EQ(font.pixelSize(), points);
    EXPECT_EQ(font.bold(), bold);
}

TEST(Factories, LabelsAreOneLineOfTheirTextInTheSystemFont)
{
    // The rows cover both overloads: a plain number gives the regular weight, and BoldFontSize the
    // bold one.
    struct Case {
        QString text;
        std::function<QLabel *(const QString &)> make;
        int points;
        bool bold;
    } cases[] = {
        {QStringLiteral("新用户注册"), [](const QString &t) { return Child::labelWithTitle(t, 15, QColor(0, 0, 0)); }, 15, false},
        {QStringLiteral("Name"), [](const QString &t) { return Child::labelWithTitle(t, 12, QColor(128, 128, 128)); }, 12, false},
        {QStringLiteral("出发时间"), [](const QString &t) { return Child::labelWithTitle(t, BoldFontSize{16}, QColor(0, 0, 0)); }, 16, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Without a parent nothing else deletes the label, so the test owns it.
        std::unique_ptr<QLabel> label(c.make(c.text));
        EXPECT_EQ(label->parentWidget(), nullptr);   // the caller adds it
        EXPECT_EQ(label->text(), c.text);
        expectFont(label->font(), c.points, c.bold);
        EXPECT_FALSE(label->autoFillBackground());
        EXPECT_EQ(ViewLayer::backgroundColor(label.get()).alpha(), 0);
        EXPECT_FALSE(label->wordWrap());
        // The label has to fit its text exactly: flags of 0 measure it without wrapping, in the
        // label's own font.
        EXPECT_EQ(label->size(), QFontMetrics(label->font()).size(0, c.text));
    }
    std::unique_ptr<QLabel> grey(Child::labelWithTitle(QStringLiteral("x"), 12, QColor(128, 128, 128)));
    // QLabel draws its text in the palette's WindowText colour, so that is where the requested
    // colour must end up.
    EXPECT_EQ(grey->palette().color(QPalette::WindowText), QColor(128, 128, 128));

    std::unique_ptr<QLabel> empty(Child::labelWithTitle(QString(), 15, Qt::black));
    EXPECT_EQ(empty->width(), 0);
}

TEST(Factories, LabelsShowMarkupAsTypedAlsoWhenTheTextIsSetLater)
{
    // Left to guess the format, QLabel would take this string for rich text, hide the tags and
    // break the line at <br>. The third label starts with harmless text, which shows that the
    // format belongs to the label and not to its first text.
    const QString address = QStringLiteral("<b>郑州东站</b><br>东广场");
    std::unique_ptr<QLabel> made(Child::labelWithTitle(address, 15, Qt::black));
    std::unique_ptr<QLabel> bold(Child::labelWithTitle(address, BoldFontSize{15}, Qt::black));
    std::unique_ptr<QLabel> later(Child::labelWithTitle(QStringLiteral("出发地"), 15, Qt::black));
    later->setText(address);
    for (QLabel *label : {made.get(), bold.get(), later.get()}) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->sizeHint(), QFontMetrics(label->font()).size(0, address));   // the tags take room
    }
}

TEST(Factories, TitleButtonsShowTheirTitleAndRunTheirAction)
{
    Target target;
    std::unique_ptr<Button> button(
        Child::buttonWithTitle(QStringLiteral("取消"), 15, QColor(255, 255, 255), &target, &Target::tapped));
    EXPECT_EQ(button->title(Button::State::Normal), QStringLiteral("取消"));
    // The highlighted state is checked too, so that a press changes neither the title nor its
    // colour.
    EXPECT_EQ(button->title(Button::State::Highlighted), QStringLiteral("取消"));
    EXPECT_EQ(button->titleColor(Button::State::Normal), QColor(255, 255, 255));
    EXPECT_EQ(button->titleColor(Button::State::Highlighted), QColor(255, 255, 255));
    expectFont(button->font(), 15, false);
    EXPECT_EQ(button->size(), QFontMetrics(button->font()).size(0, QStringLiteral("取消")));   // sized to fit
    EXPECT_EQ(ViewLayer::backgroundColor(button.get()).alpha(), 0);   // nothing but the title

    button->show();
    QTest::mouseClick(button.get(), Qt::LeftButton);
    EXPECT_EQ(target.taps, 1);
    EXPECT_EQ(target.last, button.get());

    // A press that leaves the button before it is released is no tap.
    QTest::mousePress(button.get(), Qt::LeftButton);
    // The press lands on the button's centre by default, while (-20, -20) is outside its top left
    // corner. The count therefore stays at the 1 from the click above.
    QTest::mouseRelease(button.get(), Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(target.taps, 1);

    std::unique_ptr<Button> empty(Child::buttonWithTitle(QString(), 15, Qt::white, &target, &Target::tappedPlain));
    EXPECT_EQ(empty->width(), 0);
}

// Counts into a number that outlives it.
class Counter : public QObject {
public:
    explicit Counter(int &n) : m_n(n) {}
    void hit() { ++m_n; }

private:
    int &m_n;
};

TEST(Factories, AnActionEndsWithItsTarget)
{
    // Declared before the target, because Counter keeps a reference to it and the count is read
    // after the target has gone.
    int hits = 0;
    auto target = std::make_unique<Counter>(hits);
    std::unique_ptr<Button> button(Child::buttonWithTitle(QStringLiteral("OK"), 15, Qt::black, target.get(), &Counter::hit));
    button->show();
    QTest::mouseClick(button.get(), Qt::LeftButton);
    EXPECT_EQ(hits, 1);
    // With the target deleted, the next click must neither call into it nor count, so hits stays
    // at 1.
    target.reset();
    QTest::mouseClick(button.get(), Qt::LeftButton);   // the button does not own its target
    EXPECT_EQ(hits, 1);
}

TEST(Factories, ImageButtonsShowTheSecondImageOnlyWhilePressed)
{
    Target target;
    std::unique_ptr<Button> button(Child::buttonWithImageNor(QStringLiteral("qt_ok"), QStringLiteral("qt_cancel"), &target,
                                                             &Target::tappedPlain));
    const QPixmap normal = imageNamed(QStringLiteral("qt_ok"));
    const QPixmap pressed = imageNamed(QStringLiteral("qt_cancel"));
    // Null pixmaps all have the cache key 0, so without this check the comparisons below could
    // pass with no picture shown.
    ASSERT_FALSE(normal.isNull());
    EXPECT_EQ(button->size(), normal.deviceIndependentSize().toSize());
    EXPECT_TRUE(button->title().isEmpty());
    button->show();

    // Equal cache keys mean the same pixmap data, not just similar pixels. This relies on
    // imageNamed() giving the same pixmap each time it is asked for a name.
    EXPECT_EQ(button->currentImage().cacheKey(), normal.cacheKey());
    QTest::mousePress(button.get(), Qt::LeftButton);
    EXPECT_EQ(button->currentImage().cacheKey(), pressed.cacheKey());
    QTest::mouseRelease(button.get(), Qt::LeftButton);
    EXPECT_EQ(button->currentImage().cacheKey(), normal.cacheKey());
    EXPECT_EQ(target.plainTaps, 1);

    button->setSelected(true);   // no image of its own for selected: the first one
    EXPECT_EQ(button->currentImage().cacheKey(), normal.cacheKey());

    // An unknown name still gives a button, but one with no picture and no area.
    std::unique_ptr<Button> missing(Child::buttonWithImageNor(QStringLiteral("no_such_image"), QStringLiteral("no_such_image"),
                                                              &target, &Target::tappedPlain));
    EXPECT_TRUE(missing->currentImage().isNull());
    EXPECT_EQ(missing->size(), QSize(0, 0));
}

TEST(Factories, PlainViewsHaveTheirColourAndFrame)
{
    std::unique_ptr<QWidget> framed(Child::viewWithColor(QColor(209, 209, 209), QRect(0, 44, 375, 1)));
    EXPECT_EQ(framed->geometry(), QRect(0, 44, 375, 1));
    EXPECT_EQ(ViewLayer::backgroundColor(framed.get()), QColor(209, 209, 209));

    // Without a frame the view starts as an empty rectangle at the origin. The alpha of 153 is 60%
    // of 255 and must survive, so that what lies behind shows through.
    std::unique_ptr<QWidget> dimmed(Child::viewWithColor(QColor(0, 0, 0, 153)));
    EXPECT_EQ(dimmed->geometry(), QRect(0, 0, 0, 0));
    EXPECT_EQ(ViewLayer::backgroundColor(dimmed.get()), QColor(0, 0, 0, 153));
}

TEST(Factories, TextFieldsHoldTextAndPlaceholderWithoutBorder)
{
    std::unique_ptr<TextField> field(Child::textFiledWithText(QStringLiteral("13800138000"), QStringLiteral("请输入"), 15));
    EXPECT_EQ(field->text(), QStringLiteral("13800138000"));
    EXPECT_EQ(field->placeholderText(), QStringLiteral("请输入"));
    expectFont(field->font(), 15, false);
    EXPECT_FALSE(field->hasFrame());
    EXPECT_EQ(ViewLayer::backgroundColor(field.get()).alpha(), 0);
    // A lower bound, unlike the exact size of the labels, because a field may need room around its
    // text.
    EXPECT_GE(field->width(), QFontMetrics(field->font()).horizontalAdvance(field->text()));
    EXPECT_GE(field->height(), QFontMetrics(field->font()).height());
}

TEST(Factories, TitledFieldsSpanTheScreenLessSixteenPoints)
{
    // The width is the screen's less 16: 320 gives 304, and 375 gives 359.
    struct Case {
        int screen;
        int width;
    } cases[] = {{320, 304}, {375, 359}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        Theme::setScreenWidth(c.screen);
        std::unique_ptr<TextField> field(CZ::textfieldWithTitle(QStringLiteral("出发"), QStringLiteral("请选择时间")));
        // The width is read when the field is made, so the override can end here, before an ASSERT
        // could leave the test early and keep it in force.
        Theme::setScreenWidth(0);
        EXPECT_EQ(field->geometry(), QRect(0, 0, c.width, 42));
        EXPECT_EQ(field->placeholderText(), QStringLiteral("请选择时间"));
        expectFont(field->font(), 16, false);
        EXPECT_TRUE(field->text().isEmpty());

        auto *title = qobject_cast<QLabel *>(field->leftView());
        // An ASSERT, because the lines below dereference the title.
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(field->leftViewMode(), TextField::ViewMode::Always);
        EXPECT_EQ(title->text(), QStringLiteral("出发"));
        expectFont(title->font(), 16, true);
        EXPECT_EQ(title->width(), 60);   // the title column, whatever the title
        EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        // The text starts where the title column ends, so the left margin equals the title's width
        // of 60.
        EXPECT_EQ(field->textMargins().left(), 60);

        const ViewLayer *layer = ViewLayer::find(field.get());
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->borderColor(), QColor(229, 229, 229));
        EXPECT_EQ(layer->borderWidth(), 1);
        EXPECT_EQ(layer->cornerRadius(), 0);
    }
}

TEST(Factories, ImageViewsTakeTheSizeOfTheirImage)
{
    std::unique_ptr<ImageView> named(CZ::imageViewWithImageName(QStringLiteral("bt_back")));
    EXPECT_FALSE(named->image().isNull());
    EXPECT_EQ(named->size(), QSize(24, 24));

    // The pixels of this pixmap are never filled in; only its size of 33 by 17 counts.
    std::unique_ptr<ImageView> given(CZ::imageViewWithImage(QPixmap(33, 17)));
    EXPECT_EQ(given->size(), QSize(33, 17));

    std::unique_ptr<ImageView> missing(CZ::imageViewWithImageName(QStringLiteral("no_such_image")));
    EXPECT_TRUE(missing->image().isNull());
    EXPECT_EQ(missing->size(), QSize(0, 0));
}

TEST(Images, NamedImagesComeFromTheResourcesAtTheirSizeInPoints)
{
    const QPixmap back = imageNamed(QStringLiteral("bt_back"));
    ASSERT_FALSE(back.isNull());
    // The size in points stays the same on every screen: at a ratio of 2 the pixmap holds 48 by 48
    // pixels and still measures 24 by 24.
    EXPECT_EQ(back.deviceIndependentSize(), QSizeF(24, 24));
    EXPECT_EQ(back.devicePixelRatio(), qApp->devicePixelRatio());
    EXPECT_EQ(imageNamed(QStringLiteral("qt_bg")).deviceIndependentSize(), QSizeF(280, 180));
    EXPECT_TRUE(imageNamed(QStringLiteral("no_such_image")).isNull());
    EXPECT_TRUE(imageNamed(QString()).isNull());
}

// Loads each packed picture, draws its SVG again in this process and requires identical pixels,
// for every ratio that is built. A change to the drawing or the font without rebuilt pictures
// shows up here.
TEST(Images, EveryPictureDrawnAtBuildTimeHasThePixelsTheProgramWouldDraw)
{
    // Pictures with text (drawn in the program's font) and without.
    const QString pictures[] = {QStringLiteral("bt_con"), QStringLiteral("banner_01"), QStringLiteral("bt_back"),
                                QStringLiteral("m_qd_a")};
    for (const QString &name : pictures) {
        for (const int ratio : SvgRaster::builtRatios) {
            SCOPED_TRACE(qPrintable(QStringLiteral("%1 at %2").arg(name).arg(ratio)));
            const QString svg = QStringLiteral(":/images/%1.svg").arg(name);
            const QImage built = PackedPicture::load(SvgRaster::builtPath(svg, ratio));
            // Two null images compare equal, so a picture missing on both sides would otherwise
            // pass.
            ASSERT_FALSE(built.isNull());
            const QImage drawn = SvgRaster::render(svg, ratio);
            EXPECT_EQ(built.format(), QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(built, drawn);
            // imageNamed() serves the application's own ratio, so it can be compared only on the
            // turn with that ratio. The conversion is needed because images in different formats
            // do not compare equal.
            if (ratio == qApp->devicePixelRatio()) {
                EXPECT_EQ(imageNamed(name).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), drawn);
            }
        }
    }
}

} // namespace
} // namespace vantro
