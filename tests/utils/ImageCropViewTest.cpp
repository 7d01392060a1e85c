#include "ui/ImageCropView.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

namespace vantro {
namespace {

// An 800 x 400 photo in a 375 x 500 view: the square frame is 375 wide, 62 from the top,
// and the photo fills it at 375 / 400 view pixels per photo pixel.
class CropView : public ::testing::Test {
protected:
    CropView() : view(QImage(800, 400, QImage::Format_RGB32))
    {
        view.resize(375, 500);
        view.show();
    }

    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(&view, (from + to) / 2);
        QTest::mouseMove(&view, to);
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, to);
    }

    void wheel(QPoint at, int notches)
    {
        QWheelEvent event(at, view.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &event);
    }

    ImageCropView view;
};

TEST_F(CropView, StartsWithThePhotoFillingTheFrameCentred)
{
    EXPECT_EQ(view.cropFrame(), QRect(0, 62, 375, 375));
    EXPECT_DOUBLE_EQ(view.zoom(), 375.0 / 400.0);
    EXPECT_EQ(view.cropRect(), QRect(200, 0, 400, 400));
}

TEST_F(CropView, DraggingMovesThePhotoButNeverUncoversTheFrame)
{
    drag({200, 250}, {100, 250});                   // photo moves left: the frame sees more of its right
    EXPECT_EQ(view.cropRect(), QRect(307, 0, 400, 400));
    drag({100, 250}, {100, 100});                   // no room up or down
    EXPECT_EQ(view.cropRect().top(), 0);
    drag({100, 250}, {-900, 250});
    EXPECT_EQ(view.cropRect(), QRect(400, 0, 400, 400));
    drag({0, 250}, {1000, 250});
    EXPECT_EQ(view.cropRect(), QRect(0, 0, 400, 400));
}

TEST_F(CropView, WheelScalesAboutThePointerWithinLimits)
{
    const QPoint centre = view.cropFrame().center() + QPoint(1, 1);
    wheel(centre, 1);
    EXPECT_NEAR(view.zoom(), 1.2 * 375.0 / 400.0, 1e-9);
    const QRect closer = view.cropRect();
    EXPECT_NEAR(closer.width(), 333, 1);
    EXPECT_NEAR(closer.center().x(), 400, 2);       // the photo's centre stays under the pointer
    EXPECT_NEAR(closer.center().y(), 200, 2);

    wheel(centre, 40);
    EXPECT_DOUBLE_EQ(view.zoom(), view.maximumZoom());
    EXPECT_EQ(view.cropRect().width(), 100);        // at most four times closer than filling
    wheel(centre, -80);
    EXPECT_DOUBLE_EQ(view.zoom(), view.minimumZoom());
    EXPECT_EQ(view.cropRect().size(), QSize(400, 400));
    EXPECT_TRUE(QRect(0, 0, 800, 400).contains(view.cropRect()));
}

} // namespace
} // namespace vantro
