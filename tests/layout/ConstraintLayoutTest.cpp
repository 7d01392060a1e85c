/*
 * Checks the constraint layout by giving views constraints, running the layout and comparing their
 * frames. makeConstraints() adds rules, updateConstraints() changes matching ones,
 * remakeConstraints() replaces the lot and removeConstraints() drops them; layoutIfNeeded() then
 * turns them into whole-point frames. Sizes left open are taken from the content, and frames that
 * cannot be worked out are reported as warnings, which LayoutWarnings collects while it exists.
 * The tests share a parent of 375 x 667 and a sibling whose edges are the basis of the expected
 * numbers.
 */
#include "LayoutWarnings.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IntrinsicSize.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <cmath>
#include <functional>
#include <memory>

namespace vantro {
namespace {

using test::LayoutWarnings;

// A phone-sized parent with one fixed sibling `a` at (10, 20, 100 x 50).
class ConstraintLayoutTest : public ::testing::Test {
protected:
    // With these numbers the sibling's right edge is at 110, its bottom at 70 and its centre at
    // (60, 45); the expected frames below are worked out from these.
    void SetUp() override
    {
        parent = std::make_unique<QWidget>();
        parent->resize(375, 667);
        a = new QWidget(parent.get());
        a->setObjectName(QStringLiteral("a"));
        makeConstraints(a, [](ConstraintMaker &m) {
            m.left().equalTo(10);
            m.top().equalTo(20);
            m.size().equalTo(QSizeF(100, 50));
        });
    }

    // The parent owns the new view, so a test need not delete it.
    QWidget *child(const QString &name = QStringLiteral("b"))
    {
        auto *view = new QWidget(parent.get());
        view->setObjectName(name);
        return view;
    }

    // Deletes its children with it, including the sibling below, which is therefore a plain
    // pointer.
    std::unique_ptr<QWidget> parent;
    QWidget *a = nullptr;
};

TEST_F(ConstraintLayoutTest, EachFormOfConstraintPlacesTheView)
{
    struct Case {
        const char *name;
        // Receives the parent and the sibling as arguments, because the table is built once and
        // the rules run later.
        std::function<void(ConstraintMaker &m, QWidget *parent, QWidget *a)> make;
        QRect expected;
    } cases[] = {
        {"edges equal to the parent cover it",
         [](ConstraintMaker &m, QWidget *p, QWidget *) { m.edges().equalTo(p); }, {0, 0, 375, 667}},
        {"edges equal to the superview cover it",
         [](ConstraintMaker &m, QWidget *, QWidget *) { m.edges().equalToSuperview(); }, {0, 0, 375, 667}},
        {"a negative offset insets right and bottom",
         [](ConstraintMaker &m, QWidget *p, QWidget *) {
             // Offsets are added to the coordinate, so the right and bottom edges need negative
             // ones to move inwards: 375 - 10 - 10 = 355 wide and 667 - 5 - 5 = 657 high.
             m.left().equalTo(p).offset(10);
             m.right().equalTo(p).offset(-10);
             m.top().equalTo(p).offset(5);
             m.bottom().equalTo(p).offset(-5);
         },
         {10, 5, 355, 657}},
        {"left of a sibling's right plus offset, tops aligned",
         [](ConstraintMaker &m, QWidget *, QWidget *a) {
             // The sibling's right edge 110 plus 15 gives 125.
             m.left().equalTo(rightOf(a)).offset(15);
             m.top().equalTo(a);
             m.size().equalTo(QSizeF(80, 30));
         },
         {125, 20, 80, 30}},
        {"centred in the parent",
         [](ConstraintMaker &m, QWidget *, QWidget *) {
             // Half of what is left over on each axis: (375 - 75) / 2 = 150 and (667 - 67) / 2 =
             // 300.
             m.centre().equalToSuperview();
             m.size().equalTo(QSizeF(75, 67));
         },
         {150, 300, 75, 67}},
        {"centred on a sibling, below it",
         [](ConstraintMaker &m, QWidget *, QWidget *a) {
             // The sibling's centre 60 less half the width gives 50; its bottom 70 plus 10 gives
             // 80.
             m.centreX().equalTo(a);
             m.top().equalTo(bottomOf(a)).offset(10);
             m.width().equalTo(20);
             m.height().equalTo(20);
         },
         {50, 80, 20, 20}},
        {"leading and trailing between a sibling and the parent",
         [](ConstraintMaker &m, QWidget *p, QWidget *a) {
             // No width is given; it follows from the two edges, 375 - 20 - 110 = 245. The centre
             // 45 less half the height puts the top at 40.
             m.leading().equalTo(trailingOf(a));
             m.trailing().equalTo(p).offset(-20);
             m.centreY().equalTo(a);
             m.height().equalTo(10);
         },
         {110, 40, 245, 10}},
        {"width and height of a sibling, with an offset",
         [](ConstraintMaker &m, QWidget *, QWidget *a) {
             m.left().top().equalToSuperview();
             // A bare view stands for the same attribute of that view, here its width 100;
             // heightOf() names it outright, and 50 + 10 makes 60.
             m.width().equalTo(a);
             m.height().equalTo(heightOf(a)).offset(10);
         },
         {0, 0, 100, 60}},
        {"numbers on edges are offsets from the parent's",
         [](ConstraintMaker &m, QWidget *, QWidget *) {
             m.left().equalTo(12);
             m.top().equalTo(34);
             m.size().equalTo(QSize(80, 30));
         },
         {12, 34, 80, 30}},
        {"right and bottom with a fixed size",
         [](ConstraintMaker &m, QWidget *p, QWidget *) {
             // The edges are fixed and the origin follows from the size: 375 - 10 - 50 = 315 and
             // 667 - 10 - 50 = 607.
             m.right().equalTo(rightOf(p)).offset(-10);
             m.bottom().equalTo(bottomOf(p)).offset(-10);
             m.size().equalTo(QSizeF(50, 50));
         },
         {315, 607, 50, 50}},
        {"a left edge and a centre give the width",
         [](ConstraintMaker &m, QWidget *, QWidget *) {
             // The centre is at 187.5, so half the width is 87.5 and the whole 175.
             m.left().equalTo(100);
             m.centreX().equalToSuperview();
             m.top().equalTo(0);
             m.height().equalTo(10);
         },
         {100, 0, 175, 10}},
        {"at most the parent's width less a margin",
         [](ConstraintMaker &m, QWidget *p, QWidget *) {
             m.left().equalTo(0);
             m.top().equalTo(0);
             m.height().equalTo(10);
             // Nothing else speaks for a width and a plain view has no natural size, so the upper
             // bound itself is taken: 375 - 75 = 300.
             m.width().lessThanOrEqualTo(widthOf(p)).offset(-75);
         },
         {0, 0, 300, 10}},
        {"at least a height",
         [](ConstraintMaker &m, QWidget *, QWidget *) {
             m.left().top().equalTo(0);
             m.width().equalTo(10);
             // Likewise the lower bound becomes the height when nothing asks for more.
             m.height().greaterThanOrEqualTo(44);
         },
         {0, 0, 10, 44}},
        {"a half-point hairline keeps one point",
         [](ConstraintMaker &m, QWidget *, QWidget *a) {
             m.left().right().equalToSuperview();
             m.top().equalTo(bottomOf(a));
             // Rounded down, half a point would leave nothing to paint, so the line keeps a full
             // point.
             m.height().equalTo(0.5);
         },
         {0, 70, 375, 1}},
        {"a hairline on the parent's bottom edge stays inside it",
         [](ConstraintMaker &m, QWidget *, QWidget *) {
             // The exact top is 666.5. Rounded up to 667 the line would fall just outside the
             // parent, so 666 is expected.
             m.left().right().bottom().equalToSuperview();
             m.height().equalTo(0.5);
         },
         {0, 666, 375, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new view for each case, deleted at the end of it, so no constraint carries over into
        // the next.
        QWidget *b = child();
        // Created before the constraints, so it also catches what is reported while they are being
        // made.
        LayoutWarnings warnings;
        makeConstraints(b, [&](ConstraintMaker &m) { c.make(m, parent.get(), a); });
        layoutIfNeeded(parent.get());
        EXPECT_EQ(b->geometry(), c.expected);
        EXPECT_EQ(warnings.messages(), QStringList());
        delete b;
    }
}

// With only the position constrained, each kind of widget must get the size of what it shows. The
// text cases depend on the font, so they are measured here rather than written as numbers.
TEST_F(ConstraintLayoutTest, OpenSizesComeFromTheContent)
{
    QFont font = parent->font();
    font.setPixelSize(15);
    const QString text = QStringLiteral("登录 Log in");

    auto *label = new QLabel(text, parent.get());
    label->setFont(font);
    auto *empty = new QLabel(parent.get());
    auto *image = new ImageView(QPixmap(40, 24), parent.get());
    auto *pixmapLabel = new QLabel(parent.get());
    pixmapLabel->setPixmap(QPixmap(30, 12));
    auto *titled = new QPushButton(text, parent.get());
    titled->setFont(font);
    auto *pictured = new QPushButton(parent.get());
    pictured->setIcon(QPixmap(22, 22));
    // Without this the icon size would come from the style, and 22 x 22 would not hold everywhere.
    pictured->setIconSize(QSize(22, 22));

    auto *field = new QLineEdit(parent.get());
    field->setFont(font);
    field->setFrame(false);
    field->setPlaceholderText(text);

    const QFontMetricsF fm(font);
    // Rounded up, since a label narrower than its text by a fraction would cut it.
    const int textWidth = int(std::ceil(fm.horizontalAdvance(text)));
    struct Case {
        const char *name;
        QWidget *view;
        QSize expected;     // -1: at least one line of the font
    } cases[] = {
        {"label: its text in its font", label, {textWidth, -1}},
        {"empty label: nothing", empty, {0, 0}},
        {"image view: its image", image, {40, 24}},
        {"label with a pixmap: the pixmap", pixmapLabel, {30, 12}},
        {"button with a title: the title, no bevel", titled, {textWidth, -1}},
        {"button with an image: the image", pictured, {22, 22}},
    };
    makeConstraints(field, [](ConstraintMaker &m) { m.left().top().equalTo(5); });
    layoutIfNeeded(parent.get());
    EXPECT_GE(field->width(), textWidth);         // a line edit: room for its placeholder
    // A line edit needs some room beside its text, so a small range is allowed instead of one
    // exact width.
    EXPECT_LE(field->width(), textWidth + 10);
    EXPECT_GE(field->height(), int(fm.height()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeConstraints(c.view, [](ConstraintMaker &m) { m.left().top().equalTo(5); });
        layoutIfNeeded(parent.get());
        EXPECT_EQ(c.view->pos(), QPoint(5, 5));
        EXPECT_EQ(c.view->width(), c.expected.width());
        // A height of -1 stands for text, whose exact height varies with the font; there at least
        // one line is asked for.
        if (c.expected.height() >= 0)
            EXPECT_EQ(c.view->height(), c.expected.height());
        else
            EXPECT_GE(c.view->height(), int(fm.height()));
    }
}

// The height of wrapped text depends on its width, so the width has to be settled before the label
// is measured.
TEST_F(ConstraintLayoutTest, AWrappingLabelIsMeasuredAtTheWidthItGets)
{
    auto *label = new QLabel(QStringLiteral("出发地 ").repeated(30), parent.get());
    label->setWordWrap(true);
    makeConstraints(label, [](ConstraintMaker &m) {
        m.left().equalTo(40);
        m.right().equalTo(-40);
        m.top().equalTo(10);
    });
    layoutIfNeeded(parent.get());
    // The edges leave 375 - 40 - 40 = 295.
    EXPECT_EQ(label->width(), 295);
    EXPECT_EQ(label->height(), label->heightForWidth(295));
    EXPECT_GT(label->height(), 3 * label->fontMetrics().height());

    // A narrower width gives more lines.
    const int before = label->height();
    // Moves the right edge in by another 100, which leaves 195 for the same text.
    vantro::updateConstraints(label, [](ConstraintMaker &m) { m.right().equalTo(-140); });
    layoutIfNeeded(parent.get());
    EXPECT_GT(label->height(), before);

    // Up to two lines.
    IntrinsicSize::setNumberOfLines(label, 2);
    layoutIfNeeded(parent.get());
    EXPECT_GE(label->height(), 2 * label->fontMetrics().height());
    // Between two and three line heights: the limit cuts the text off, yet both permitted lines
    // have room.
    EXPECT_LT(label->height(), 3 * label->fontMetrics().height());
}

// Sets the order of strength: a bound may shrink a natural size, but an equality wins over a
// bound.
TEST_F(ConstraintLayoutTest, BoundsBeatNaturalSizesButNotEqualities)
{
    auto *wide = new ImageView(QPixmap(400, 20), parent.get());
    auto *narrow = new ImageView(QPixmap(100, 20), parent.get());
    auto *centred = new ImageView(QPixmap(400, 20), parent.get());
    auto *fixed = new QWidget(parent.get());
    // The left edge 10 and a right edge of at most 365 leave at most 355 for the picture.
    auto bounds = [](ConstraintMaker &m) {
        m.left().equalTo(10);
        m.top().equalTo(0);
        m.right().lessThanOrEqualTo(-10);
    };
    makeConstraints(wide, bounds);
    makeConstraints(narrow, bounds);
    // The centre 187.5 and a left edge of at least 20 allow 167.5 on either side, so the 400-point
    // picture is cut to 335.
    makeConstraints(centred, [](ConstraintMaker &m) {
        m.centreX().equalToSuperview();
        m.left().greaterThanOrEqualTo(20);
        m.top().equalTo(0);
    });
    makeConstraints(fixed, [](ConstraintMaker &m) {
        m.left().top().equalTo(0);
        m.size().equalTo(QSizeF(50, 50));
        // Contradicts the width of 50 on purpose.
        m.width().lessThanOrEqualTo(30);
    });
    LayoutWarnings warnings;
    layoutIfNeeded(parent.get());
    EXPECT_EQ(wide->geometry(), QRect(10, 0, 355, 20));      // cut to the bound
    EXPECT_EQ(narrow->geometry(), QRect(10, 0, 100, 20));    // the bound holds already
    EXPECT_EQ(centred->geometry(), QRect(20, 0, 335, 20));   // shrunk on both sides round the centre
    EXPECT_EQ(fixed->geometry(), QRect(0, 0, 50, 50));       // the equality wins...
    EXPECT_EQ(warnings.count(QStringLiteral("conflict")), 1); // ...and the conflict is told
}

// A constraint is recognised by its attribute and its relation: an update with the same pair
// changes the existing one, another relation adds a second beside it.
TEST_F(ConstraintLayoutTest, UpdateChangesTheSameConstraintAndRemakeReplacesAll)
{
    QWidget *b = child();
    makeConstraints(b, [this](ConstraintMaker &m) {
        // Gives the starting frame: 110 + 5 = 115 across, and 70 down from the sibling's bottom.
        m.left().equalTo(rightOf(a)).offset(5);
        m.top().equalTo(bottomOf(a));
        m.width().equalTo(60);
        m.height().equalTo(40);
    });
    layoutIfNeeded(parent.get());
    ASSERT_EQ(b->geometry(), QRect(115, 70, 60, 40));

    vantro::updateConstraints(b, [](ConstraintMaker &m) { m.height().equalTo(90); });
    layoutIfNeeded(parent.get());
    EXPECT_EQ(b->geometry(), QRect(115, 70, 60, 90));

    // The other side changes too: top now against the parent.
    vantro::updateConstraints(b, [](ConstraintMaker &m) { m.top().equalToSuperview().offset(3); });
    layoutIfNeeded(parent.get());
    EXPECT_EQ(b->geometry(), QRect(115, 3, 60, 90));

    // An at-most bound is another constraint than the equality of the same side.
    vantro::updateConstraints(b, [](ConstraintMaker &m) { m.width().lessThanOrEqualTo(200); });
    // The width of 60 satisfies this bound. Had the bound taken the place of the equality, the
    // width could no longer be relied on to be 60.
    layoutIfNeeded(parent.get());
    EXPECT_EQ(b->width(), 60);

    // The old width and height have to be gone here, as they would contradict the four edges.
    remakeConstraints(b, [](ConstraintMaker &m) { m.edges().equalToSuperview(); });
    layoutIfNeeded(parent.get());
    EXPECT_EQ(b->geometry(), QRect(0, 0, 375, 667));

    removeConstraints(b);
    // The new size would pull the view to 100 x 100 if any of its edge constraints were left.
    parent->resize(100, 100);
    layoutIfNeeded(parent.get());
    EXPECT_EQ(b->geometry(), QRect(0, 0, 375, 667));   // no longer laid out
}

// A view may depend on one created later, so the layout has to follow the dependencies and not the
// order of the children.
TEST_F(ConstraintLayoutTest, OrderOfChildrenDoesNotMatter)
{
    // Each view hangs below the one made after it.
    QWidget *views[5];
    for (QWidget *&v : views)
        v = child();
    for (int i = 0; i < 5; ++i) {
        makeConstraints(views[i], [&, i](ConstraintMaker &m) {
            if (i == 4)
                m.top().equalTo(bottomOf(a));
            else
                m.top().equalTo(bottomOf(views[i + 1])).offset(1);
            m.left().equalTo(0);
            m.size().equalTo(QSizeF(10, 10));
        });
    }
    layoutIfNeeded(parent.get());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(views[i]->y(), 70 + (4 - i) * 11) << i;
}

// Constraints may reach across the tree; the other view's frame is converted into the coordinates
// of the constrained view's own parent. Views without constraints count with the geometry they
// were given.
TEST_F(ConstraintLayoutTest, ViewsElsewhereInTheWindowCountWithTheirFrames)
{
    auto *box = child(QStringLiteral("box"));
    box->setGeometry(0, 100, 200, 100);
    auto *inner = new QWidget(box);
    inner->setGeometry(30, 20, 10, 10);
    auto *cell = new QWidget(box);
    cell->setGeometry(0, 50, 200, 50);
    auto *deep = new QWidget(cell);

    QWidget *b = child();
    makeConstraints(b, [&](ConstraintMaker &m) {
        // Seen from the parent, the inner view starts at (0 + 30, 100 + 20), so its right edge is
        // at 40 and its bottom at 130.
        m.left().equalTo(rightOf(inner));   // a view inside a sibling
        m.top().equalTo(bottomOf(inner));
        m.size().equalTo(QSizeF(5, 5));
    });
    makeConstraints(deep, [&](ConstraintMaker &m) {
        // The box and the cell both start at x = 0, so the sibling's left edge is 10 in the cell's
        // coordinates too.
        m.left().equalTo(a);                // a view up the tree
        // A plain number is measured from the view's own parent, the cell, and not from the top of
        // the window.
        m.top().equalTo(0);
        m.width().height().equalTo(5);
    });
    layoutIfNeeded(parent.get());
    EXPECT_EQ(b->geometry(), QRect(40, 130, 5, 5));
    EXPECT_EQ(deep->geometry(), QRect(10, 0, 5, 5));
}

TEST_F(ConstraintLayoutTest, LeadingAndTrailingFollowTheLayoutDirection)
{
    parent->setLayoutDirection(Qt::RightToLeft);
    QWidget *b = child();
    makeConstraints(b, [](ConstraintMaker &m) {
        // From right to left the leading edge is the right one. The offset is still added to the
        // coordinate, so -10 moves it inwards: 375 - 10 - 50 = 315.
        m.leading().equalToSuperview().offset(-10);
        m.top().equalTo(0);
        m.size().equalTo(QSizeF(50, 10));
    });
    layoutIfNeeded(parent.get());
    EXPECT_EQ(b->geometry(), QRect(315, 0, 50, 10));
}

// There is no call to layoutIfNeeded() here: showing and resizing the parent must each bring the
// frames up to date by themselves.
TEST_F(ConstraintLayoutTest, AResizeOrAShowLaysOutAgain)
{
    QWidget *b = child();
    makeConstraints(b, [](ConstraintMaker &m) {
        m.left().equalTo(10);
        m.right().equalTo(-10);
        m.bottom().equalTo(-10);
        m.height().equalTo(30);
    });
    // Hidden: the frame follows when the parent shows.
    parent->show();
    // The top follows from the bottom edge, 667 - 10 - 30 = 627, and the width is 375 - 20 = 355.
    EXPECT_EQ(b->geometry(), QRect(10, 627, 355, 30));

    parent->resize(320, 480);
    // The same rules in the new size: 480 - 10 - 30 = 440 and 320 - 20 = 300.
    EXPECT_EQ(b->geometry(), QRect(10, 440, 300, 30));
}

// On a shown parent, new constraints or a new text ask for a layout themselves, and it runs from
// the event loop. The test therefore waits instead of calling the layout.
TEST_F(ConstraintLayoutTest, NewConstraintsAndNewContentLayOutAtTheNextTurn)
{
    parent->show();
    auto *label = new QLabel(QStringLiteral("短"), parent.get());
    label->show();
    LayoutWarnings warnings;
    makeConstraints(label, [](ConstraintMaker &m) {
        m.right().equalTo(-20);
        m.top().equalTo(bottomOf(nullptr));
    });
    // A constraint against no view is left out with a report; the rest stands.
    EXPECT_EQ(warnings.count(QStringLiteral("against no view")), 1);
    // Adds the missing top; the right edge from the first call stays in force, as the 355 below
    // shows.
    makeConstraints(label, [](ConstraintMaker &m) { m.top().equalTo(8); });
    ASSERT_TRUE(test::waitUntil([&] { return label->y() == 8; }));
    const int right = label->geometry().right();
    EXPECT_EQ(right + 1, 355);

    const int before = label->width();
    label->setText(QStringLiteral("长一点的文字"));
    ASSERT_TRUE(test::waitUntil([&] { return label->width() > before; }));
    // Just the right edge is fixed, so a longer text moves x and leaves the sum at 375 - 20 = 355.
    EXPECT_EQ(label->x() + label->width(), 355);   // grows to the left, right edge kept
}

// Brings together three ways to miss a frame: no size, two views that wait for each other, and a
// reference into another window. Each is told once and not again at every layout, which would
// flood the log.
TEST_F(ConstraintLayoutTest, AViewWithoutADeterminedFrameIsReportedOnce)
{
    auto *lone = child(QStringLiteral("lone"));   // a plain view has no natural size
    makeConstraints(lone, [](ConstraintMaker &m) { m.left().top().equalTo(0); });
    auto *p = child(QStringLiteral("p"));
    auto *q = child(QStringLiteral("q"));
    // This view needs the right edge of the next one, which in turn needs the left edge of this
    // one, so neither can be placed first.
    makeConstraints(p, [&](ConstraintMaker &m) {
        m.left().equalTo(rightOf(q));
        m.top().equalTo(0);
        m.size().equalTo(QSizeF(5, 5));
    });
    makeConstraints(q, [&](ConstraintMaker &m) {
        m.right().equalTo(leftOf(p));
        m.top().equalTo(0);
        m.size().equalTo(QSizeF(5, 5));
    });
    // It has no parent and is thus a window of its own, with no common coordinates to measure in.
    QWidget elsewhere;
    auto *stranger = child(QStringLiteral("stranger"));
    makeConstraints(stranger, [&](ConstraintMaker &m) {
        m.left().top().equalTo(&elsewhere);
        m.size().equalTo(QSizeF(5, 5));
    });

    LayoutWarnings warnings;
    layoutIfNeeded(parent.get());
    EXPECT_EQ(warnings.count(QStringLiteral("undetermined frame of lone")), 1);
    EXPECT_EQ(warnings.count(QStringLiteral("no width")), 1);
    EXPECT_EQ(warnings.count(QStringLiteral("depends on itself")), 1);
    EXPECT_EQ(warnings.count(QStringLiteral("undetermined frame of stranger")), 1);
    EXPECT_EQ(warnings.count(QStringLiteral("outside this window")), 1);
    // Five phrases are found in three messages, so some messages hold two of them, and the circle
    // of two views is told as one.
    EXPECT_EQ(warnings.messages().size(), 3) << warnings.messages().join('\n').toStdString();   // the others are quiet

    warnings.clear();
    parent->resize(320, 480);
    layoutIfNeeded(parent.get());
    // The frames are still undetermined after the resize; the silence comes from having reported
    // them already.
    EXPECT_EQ(warnings.messages(), QStringList());

    // New constraints, new report; a view that comes right is quiet again.
    vantro::updateConstraints(lone, [](ConstraintMaker &m) { m.height().equalTo(4); });
    layoutIfNeeded(parent.get());
    EXPECT_EQ(warnings.count(QStringLiteral("undetermined frame of lone")), 1);
    vantro::updateConstraints(lone, [](ConstraintMaker &m) { m.width().equalTo(4); });
    // Empties the earlier report, so the count below covers just the layout that follows.
    warnings.clear();
    layoutIfNeeded(parent.get());
    EXPECT_EQ(warnings.count(QStringLiteral("lone")), 0);
}

TEST_F(ConstraintLayoutTest, AddedViewsShowUnlessHiddenOnPurpose)
{
    parent->show();
    auto *on = new QWidget;
    auto *off = new QWidget;
    // A new widget is not visible either, but calling hide() records the wish explicitly, and
    // adding the view must respect it.
    off->hide();
    addSubview(parent.get(), on);
    addSubview(parent.get(), off);
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());
    EXPECT_EQ(parent->children().last(), off);   // the newest on top
    addSubview(parent.get(), on);                // again: brought to the top
    EXPECT_EQ(parent->children().last(), on);
}

// A constraint that refers to a deleted view must disappear, or the next layout would use a
// dangling pointer.
TEST_F(ConstraintLayoutTest, AConstraintOnADestroyedViewGoesWithIt)
{
    QWidget *anchor = child(QStringLiteral("anchor"));
    makeConstraints(anchor, [](ConstraintMaker &m) {
        m.left().top().equalTo(0);
        m.size().equalTo(QSizeF(10, 10));
    });
    QWidget *b = child();
    makeConstraints(b, [&](ConstraintMaker &m) {
        m.left().equalTo(30);
        // While the anchor lives it decides the top: 10 + 5 = 15, well within the bound of 100 on
        // the next line.
        m.top().equalTo(bottomOf(anchor)).offset(5);
        m.top().lessThanOrEqualTo(100);
        m.size().equalTo(QSizeF(10, 10));
    });
    layoutIfNeeded(parent.get());
    EXPECT_EQ(b->y(), 15);
    delete anchor;
    // Starts after the deletion, so it records what the layout says about the lost anchor, which
    // should be nothing.
    LayoutWarnings warnings;
    layoutIfNeeded(parent.get());
    EXPECT_EQ(b->y(), 100);   // the bound that is left places it
    EXPECT_EQ(warnings.messages(), QStringList());
}

} // namespace
} // namespace vantro
