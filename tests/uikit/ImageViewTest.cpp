/*
 * Drives ImageView's frame animation with the manual clock and inspects its painting through
 * grabbed pixels. Frames are told apart by cacheKey(), while stretching and placement are read at
 * points chosen on either side of an expected edge.
 */
#include "platform/ui/ImageView.h"
#include "support/ManualClock.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace vantro {
namespace {

// Each call makes a pixmap with a cache key of its own, so even two of the same colour can be told
// apart.
QPixmap filled(QColor colour, QSize size = {10, 10})
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

class ImageViewTest : public test::PlatformTest {};

TEST_F(ImageViewTest, FramesCycleOnTheClockAndStopOnTheImage)
{
    ImageView view(filled(Qt::black));
    QList<QPixmap> frames;
    for (int i = 0; i < 12; ++i)
        frames << filled(QColor(i * 20, 0, 0));
    view.setAnimationImages(frames);
    // The duration covers the whole cycle, not a frame: 1.2 s over 12 frames.
    view.setAnimationDuration(1.2);   // 100 ms a frame
    view.startAnimating();
    ASSERT_TRUE(view.isAnimating());
    EXPECT_EQ(view.displayedImage().cacheKey(), frames[0].cacheKey());
    clock().advance(100);
    EXPECT_EQ(view.displayedImage().cacheKey(), frames[1].cacheKey());
    clock().advance(1100);   // a whole cycle later: round again, without end
    EXPECT_EQ(view.displayedImage().cacheKey(), frames[0].cacheKey());
    // 12500 ms from the start of a cycle is ten full rounds of 1200 plus 500, which lands on frame
    // 5.
    clock().advance(1200 * 10 + 500);
    EXPECT_EQ(view.displayedImage().cacheKey(), frames[5].cacheKey());

    view.stopAnimating();
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(view.displayedImage().cacheKey(), view.image().cacheKey());
    // A timer left behind would keep ticking for a view that no longer animates.
    EXPECT_EQ(clock().pendingRepeating(), 0);
}

TEST_F(ImageViewTest, ARepeatCountEndsTheAnimation)
{
    ImageView view;
    view.setAnimationImages({filled(Qt::red), filled(Qt::green)});
    // Two frames in 0.2 s are 100 ms each, so two rounds end at 400 ms, just where the second
    // advance below arrives.
    view.setAnimationDuration(0.2);
    view.setAnimationRepeatCount(2);
    view.startAnimating();
    clock().advance(300);
    EXPECT_TRUE(view.isAnimating());   // the fourth frame shows
    clock().advance(100);
    EXPECT_FALSE(view.isAnimating());
}

TEST_F(ImageViewTest, AStretchableImageKeepsItsCaps)
{
    // 30 x 10: a red left cap of 10, a green middle, a blue right cap of 10.
    QPixmap box(30, 10);
    {
        // The inner scope ends the painter before the pixmap is handed to the view.
        QPainter p(&box);
        p.fillRect(0, 0, 10, 10, Qt::red);
        p.fillRect(10, 0, 10, 10, Qt::green);
        p.fillRect(20, 0, 10, 10, Qt::blue);
    }
    ImageView view(box);
    view.setCapInsets(QMargins(10, 0, 10, 0));
    // Ten times the width: the caps stay 10 wide and the middle grows from 10 to 280, so the
    // colours change at x = 10 and x = 290. The probes at 9, 11, 288 and 291 sit close to those
    // edges.
    view.resize(300, 10);
    const QImage shown = view.grab().toImage();
    EXPECT_EQ(shown.pixelColor(9, 5), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(11, 5), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(288, 5), QColor(Qt::green));
    EXPECT_EQ(shown.pixelColor(291, 5), QColor(Qt::blue));
}

TEST_F(ImageViewTest, ContentModesPlaceTheImage)
{
    const QPixmap image = filled(Qt::red, {20, 10});
    struct Case {
        ImageView::ContentMode mode;
        // A negative clear point means that no spot is left uncovered, so that check is skipped;
        // ScaleToFill is such a case.
        QPoint red, clear;
    } cases[] = {
        {ImageView::ContentMode::ScaleToFill, {2, 2}, {-1, -1}},
        {ImageView::ContentMode::ScaleAspectFit, {50, 50}, {50, 10}},    // 100 x 50 in the middle
        {ImageView::ContentMode::Centre, {50, 50}, {35, 50}},            // 20 x 10 in the middle
    };
    for (const Case &c : cases) {
        ImageView view(image);
        view.setContentMode(c.mode);
        // In a 100 x 100 view, the fitted image spans y from 25 to 75, which leaves (50, 10)
        // clear. The centred one spans x from 40 to 60, which leaves (35, 50) clear.
        view.resize(100, 100);
        const QImage shown = view.grab().toImage();
        EXPECT_EQ(shown.pixelColor(c.red), QColor(Qt::red)) << int(c.mode);
        if (c.clear.x() >= 0) {
            EXPECT_NE(shown.pixelColor(c.clear), QColor(Qt::red)) << int(c.mode);
        }
    }
}

} // namespace
} // namespace vantro
