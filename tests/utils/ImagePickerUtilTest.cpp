/*
 * Checks how ImagePickerUtil gets a photo from the camera or album and hands it to the caller's
 * block. A FakeImageSource in Platform records each request, and the test answers it with choose
 * or cancel. Without editing the photo goes straight to the block, turned upright and scaled down
 * if large; with editing an ImageCropVC comes first, and the block gets the framed square when its
 * choose button is clicked. Type 2 puts an action sheet before the request. The picker is a
 * singleton, and only its latest request may answer.
 */
#include "platform/Platform.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/FakeImageSource.h"
#include "support/PlatformTest.h"
#include "support/TestApp.h"
#include "ui/ImageCropVC.h"
#include "ui/ImageCropView.h"
#include "ui/ImagePickerUtil.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

namespace vantro {
namespace {

// An empty screen, there only to be the one that asks for the photo.
class AskingScreen : public ViewController {
    VANTRO_VIEW_CONTROLLER(AskingScreen)
};

// A photo whose left half is red and right half blue.
QImage halvesPhoto(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, w / 2, h, Qt::red);
    // The right part takes w - w / 2, so an odd width leaves no column unpainted; QImage does not
    // clear its pixels.
    p.fillRect(w / 2, 0, w - w / 2, h, Qt::blue);
    return image;
}

// The limits leave room for slight changes from scaling, yet an even mix of the two colours, about
// 128 of each, counts as neither red nor blue.
bool isRed(QRgb c)
{
    return qRed(c) > 200 && qBlue(c) < 60;
}
bool isBlue(QRgb c)
{
    return qBlue(c) > 200 && qRed(c) < 60;
}

class Picker : public test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ViewController::setAnimationsEnabled(false);
        images = std::make_shared<test::FakeImageSource>();
        Platform::get().images = images;
        window = std::make_unique<Window>();
        screen = std::make_shared<AskingScreen>();
        window->setRootViewController(screen);
        window->show();
        // The screen must have finished appearing before a test asks from it; if it never does,
        // the assertion fails here and the test body is not run.
        ASSERT_TRUE(test::waitUntil([&] { return screen->appearance() == ViewController::Appearance::Appeared; }));
    }
    void TearDown() override
    {
        // The window goes first, while the test still holds the screen that is its root.
        window.reset();
        screen.reset();
        PlatformTest::TearDown();
    }

    // Every call adds an image, so the size of received also shows a block called twice. The block
    // holds this and must not outlive the test object.
    ImagePickerUtil::ImageBlock collect()
    {
        return [this](const QImage &image) { received.push_back(image); };
    }
    // The first crop screen among those presented, or null; it may still be on its way in.
    std::shared_ptr<ImageCropVC> editor() const
    {
        for (const auto &vc : window->presentedViewControllers())
            if (auto crop = std::dynamic_pointer_cast<ImageCropVC>(vc))
                return crop;
        return nullptr;
    }
    // Being presented is not enough: the tests send mouse events to it only once it has appeared.
    bool editorShown() const
    {
        const auto crop = editor();
        return crop && crop->appearance() == ViewController::Appearance::Appeared;
    }
    // The list alone would not do, as a transition may still be running.
    bool nothingPresented() const { return window->presentedViewControllers().empty() && !window->isInTransition(); }

    std::shared_ptr<test::FakeImageSource> images;
    std::unique_ptr<Window> window;
    std::shared_ptr<AskingScreen> screen;
    std::vector<QImage> received;
};

TEST_F(Picker, TheWholePhotoComesBackUprightAndScreenWide)
{
    ImagePickerUtil::instance().pickImageWithType(1, screen, collect(), false);
    EXPECT_FALSE(ImagePickerUtil::instance().canEdit());
    EXPECT_FALSE(ImagePickerUtil::instance().needCrop());
    ASSERT_EQ(images->requests.size(), 1u);
    EXPECT_EQ(images->requests[0].kind, ImageSource::Kind::PhotoAlbum);
    // The request carries the window of the asking screen.
    EXPECT_EQ(images->requests[0].window, window.get());
    EXPECT_TRUE(received.empty());

    // A portrait photo that the camera stored on its side.
    images->choose({halvesPhoto(800, 600), ImageOrientation::Right});
    ASSERT_EQ(received.size(), 1u);
    // Upright the photo is 600 x 800. The longer side comes down to 375, and 600 * 375 / 800 =
    // 281.25 gives the width of 281.
    EXPECT_EQ(received[0].size(), QSize(281, 375));
    EXPECT_TRUE(isRed(received[0].pixel(140, 10)));     // the stored left half is the top now
    EXPECT_TRUE(isBlue(received[0].pixel(140, 360)));
    EXPECT_TRUE(nothingPresented());                     // no editing view
}

TEST_F(Picker, CameraOrAlbumByType)
{
    ImagePickerUtil::instance().pickImageWithType(0, screen, collect(), false);
    ImagePickerUtil::instance().pickImageWithType(1, screen, collect(), false);
    ASSERT_EQ(images->requests.size(), 2u);
    EXPECT_EQ(images->requests[0].kind, ImageSource::Kind::Camera);
    EXPECT_EQ(images->requests[1].kind, ImageSource::Kind::PhotoAlbum);

    // The count of 2 below must hold after both of these calls.
    ImagePickerUtil::instance().pickImageWithType(3, screen, collect(), false);
    ImagePickerUtil::instance().pickImageWithType(-1, screen, collect());
    EXPECT_EQ(images->requests.size(), 2u);             // other types show nothing
}

TEST_F(Picker, CancellingThePickerCallsNothing)
{
    ImagePickerUtil::instance().pickImageWithType(0, screen, collect(), true);
    images->cancel();
    // There is no event to wait for when nothing should happen, so the loop gets a short while in
    // which a late call or a screen would show up.
    test::spinEventLoop(std::chrono::milliseconds(20));
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(nothingPresented());
}

TEST_F(Picker, AnEarlierRequestNoLongerAnswers)
{
    // Kept apart from received, to tell which of the two blocks was called.
    std::vector<QImage> first;
    ImagePickerUtil::instance().pickImageWithType(1, screen, [&](const QImage &i) { first.push_back(i); }, false);
    ImagePickerUtil::instance().pickImageWithType(1, screen, collect(), false);
    // The last argument is the index of the request that answers. The older one comes first here,
    // and its photo must reach neither its own block nor the newer one.
    images->choose({halvesPhoto(100, 100), ImageOrientation::Up}, 0);
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(received.empty());
    images->choose({halvesPhoto(100, 50), ImageOrientation::Up}, 1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].size(), QSize(100, 50));      // small photos keep their size
}

TEST_F(Picker, AvatarIsTheFramedPartOnly)
{
    ImagePickerUtil::instance().pickImageWithType(1, screen, collect(), true);
    EXPECT_TRUE(ImagePickerUtil::instance().canEdit());
    EXPECT_TRUE(ImagePickerUtil::instance().needCrop());
    images->choose({halvesPhoto(800, 400), ImageOrientation::Up});
    // The crop screen appears only as the event loop runs, so it can't be looked for right after
    // choose.
    ASSERT_TRUE(test::waitUntil([&] { return editorShown(); }));
    EXPECT_TRUE(received.empty());                       // not before the driver has framed it
    const auto crop = editor();
    EXPECT_EQ(crop->view()->objectName(), "ImageCropVC");

    // Drag the photo to the left as far as it goes: the frame holds the blue half only.
    auto *cropView = crop->findChild<ImageCropView *>("ImageCropView");
    ASSERT_TRUE(cropView);
    // The photo is twice as wide as high, so in a frame 375 wide it shows 750 wide and has 187.5
    // pixels to spare on either side. A drag of 400 therefore ends at the limit, wherever rounding
    // falls.
    const QPoint from = cropView->cropFrame().center();
    QTest::mousePress(cropView, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(cropView, from - QPoint(200, 0));
    QTest::mouseMove(cropView, from - QPoint(400, 0));
    QTest::mouseRelease(cropView, Qt::LeftButton, Qt::NoModifier, from - QPoint(400, 0));

    auto *btnChoose = crop->findChild<QPushButton *>("btnChoose");
    ASSERT_TRUE(btnChoose);
    QTest::mouseClick(btnChoose, Qt::LeftButton);
    // The block is called within the click, before the crop screen has gone; the closing is waited
    // for further down.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].size(), QSize(375, 375));      // 400 x 400 framed, scaled to the screen's width
    // All four corners, two pixels in: had the photo stopped short of its limit, red would show at
    // the left ones.
    for (const QPoint at : {QPoint(2, 2), QPoint(372, 2), QPoint(2, 372), QPoint(372, 372)})
        EXPECT_TRUE(isBlue(received[0].pixel(at))) << at.x() << "," << at.y();
    EXPECT_TRUE(test::waitUntil([&] { return nothingPresented(); }));
}

TEST_F(Picker, AvatarFramesThePhotoAsItShowsUpright)
{
    ImagePickerUtil::instance().pickImageWithType(0, screen, collect(), true);
    // Stored 400 x 800 on its side: upright it is 800 x 400 with the stored bottom (blue) on the left.
    QImage stored(400, 800, QImage::Format_RGB32);
    {
        // The painter's scope ends before the image is handed on, so painting is finished by then.
        QPainter p(&stored);
        p.fillRect(0, 0, 400, 400, Qt::red);
        p.fillRect(0, 400, 400, 400, Qt::blue);
    }
    images->choose({stored, ImageOrientation::Right});
    ASSERT_TRUE(test::waitUntil([&] { return editorShown(); }));
    auto *cropView = editor()->findChild<ImageCropView *>("ImageCropView");
    ASSERT_TRUE(cropView);
    const QPoint from = cropView->cropFrame().center();
    QTest::mousePress(cropView, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(cropView, from + QPoint(400, 0));  // as far right as it goes: the left half shows
    QTest::mouseRelease(cropView, Qt::LeftButton, Qt::NoModifier, from + QPoint(400, 0));
    QTest::mouseClick(editor()->findChild<QPushButton *>("btnChoose"), Qt::LeftButton);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(isBlue(received[0].pixel(10, 10)));
    // Framing the photo as stored would fail here: 400 wide, it could not move sideways, and the
    // middle square would hold both colours, with red on the right once turned.
    EXPECT_TRUE(isBlue(received[0].pixel(360, 360)));
}

TEST_F(Picker, CancellingTheEditingViewCallsNothing)
{
    ImagePickerUtil::instance().pickImageWithType(1, screen, collect(), true);
    images->choose({halvesPhoto(800, 400), ImageOrientation::Up});
    ASSERT_TRUE(test::waitUntil([&] { return editorShown(); }));
    QTest::mouseClick(editor()->findChild<QPushButton *>("btnCancel"), Qt::LeftButton);
    // Waits for the screen to go first, so that a block called during the closing would be noticed
    // too.
    EXPECT_TRUE(test::waitUntil([&] { return nothingPresented(); }));
    EXPECT_TRUE(received.empty());
}

TEST_F(Picker, TheSheetOffersCameraAndAlbum)
{
    // What each button must lead to; an empty list means that no request is made.
    const struct {
        const char *button;
        std::vector<ImageSource::Kind> asked;
    } cases[] = {
        {"拍照", {ImageSource::Kind::Camera}},
        {"相册", {ImageSource::Kind::PhotoAlbum}},
        {"取消", {}},
    };
    for (const auto &c : cases) {
        // Requests of the round before would otherwise be counted again.
        images->clear();
        ImagePickerUtil::instance().pickImageWithType(2, screen, collect(), false);
        ActionSheet *sheet = window->findChild<ActionSheet *>("ActionSheet");
        ASSERT_TRUE(sheet) << c.button;
        ASSERT_EQ(sheet->numberOfButtons(), 3);
        EXPECT_EQ(sheet->buttonTitle(0), "取消");
        EXPECT_EQ(sheet->buttonTitle(1), "拍照");
        EXPECT_EQ(sheet->buttonTitle(2), "相册");
        EXPECT_TRUE(images->requests.empty());          // nothing before the driver chose
        // The button is found by its title, so the table does not depend on the order, which puts
        // cancel at 0.
        int tapped = -1;
        for (int i = 0; i < sheet->numberOfButtons(); ++i)
            if (sheet->buttonTitle(i) == QString::fromUtf8(c.button))
                tapped = i;
        QTest::mouseClick(sheet->button(tapped), Qt::LeftButton);
        // The sheet must be gone before the next round, or the search by name could find the old
        // one.
        ASSERT_TRUE(test::waitUntil([&] { return !window->findChild<ActionSheet *>("ActionSheet"); })) << c.button;
        std::vector<ImageSource::Kind> asked;
        for (const auto &r : images->requests)
            asked.push_back(r.kind);
        // Comparing the whole list also catches a second request from a single tap.
        EXPECT_EQ(asked, c.asked) << c.button;
        // Ends the open request, so none is left waiting when the next round starts; after the
        // cancel button there is none to end.
        if (!images->requests.empty())
            images->cancel();
    }
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(nothingPresented());
}

} // namespace
} // namespace vantro
