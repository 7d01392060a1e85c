/*
 * Checks what makes a text field lose keyboard focus when the user taps elsewhere. The fixture
 * puts one field near the top of an active window and waits until it has focus; the tests then
 * click at (200, 300), well below the field, whose lower edge is at y = 22 + 37 = 59. Two tests
 * install a helper first and expect the focus to go, while the third installs none and shows that
 * the click alone does not take it.
 */
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/PlatformTest.h"
#include "support/TestApp.h"
#include "ui/GL.h"
#include "ui/TextField.h"
#include "ui/addLoading.h"
#include "ui/hu.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

namespace vantro {
namespace {

// A shown window whose root screen holds one field; the field is being edited.
class CloseKeyboard : public test::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ViewController::setAnimationsEnabled(false);
        window = std::make_unique<Window>();
        screen = std::make_shared<ViewController>();
        field = hu::car_textFieldWithIcon(QStringLiteral("icon_phone"), QStringLiteral("请输入您的手机号"));
        field->setParent(screen->view());
        field->setGeometry(10, 22, 355, 37);
        field->show();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        window->activateWindow();
        // A widget has focus only while its window is active, so activation is awaited before the
        // field asks for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        field->setFocus();
        ASSERT_TRUE(test::waitUntil([&] { return field->hasFocus(); }));
    }

    void TearDown() override
    {
        window.reset();
        screen.reset();
        PlatformTest::TearDown();
    }

    void tapAt(QPoint inView)
    {
        // Clicking the native window lets Qt find the widget under the point, as with a real tap,
        // so the position must be in window coordinates.
        const QPoint at = screen->view()->mapTo(window.get(), inView);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    }

    std::unique_ptr<Window> window;
    std::shared_ptr<ViewController> screen;
    TextField *field = nullptr;
};

TEST_F(CloseKeyboard, ATapOnAnEmptyPartOfTheScreenEndsEditing)
{
    addLoading::addHideKeyboardFunc(screen.get());
    tapAt(QPoint(200, 300));
    EXPECT_FALSE(field->hasFocus());
}

TEST_F(CloseKeyboard, ATapOnAViewWithTheListenerEndsEditingInIt)
{
    GL::addCloseKeyboardListener(screen->view());
    tapAt(QPoint(200, 300));
    EXPECT_FALSE(field->hasFocus());
}

TEST_F(CloseKeyboard, WithoutEitherTheFieldKeepsTheKeyboard)
{
    tapAt(QPoint(200, 300));
    EXPECT_TRUE(field->hasFocus());
}

} // namespace
} // namespace vantro
