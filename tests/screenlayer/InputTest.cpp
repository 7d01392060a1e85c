/*
 * Sends mouse events to the window and checks which tap recogniser or control reacts, and how
 * keyboard state follows the focus of a text field. The fixture puts a label, a button and a field
 * on the current screen, apart from each other, so that a tap can be aimed at one of them or at
 * empty space. Editing starts when the field gains focus and ends through endEditing on the
 * screen.
 */
#include "ScreenLayerTest.h"

#include "platform/ui/KeyboardObserver.h"
#include "platform/ui/TapGesture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace vantro;
using namespace vantro::test;

namespace {

class InputTest : public ScreenLayerTest {
protected:
    void SetUp() override
    {
        ScreenLayerTest::SetUp();
        label = new QLabel(QStringLiteral("新用户注册"), a->view());
        label->setGeometry(20, 200, 120, 30);
        button = new QPushButton(QStringLiteral("登录"), a->view());
        button->setGeometry(20, 300, 120, 40);
        field = new QLineEdit(a->view());
        field->setGeometry(20, 400, 200, 37);
        // The casts give the braced list one element type, which the range-for needs to deduce it.
        for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(button), static_cast<QWidget *>(field)})
            w->show();
        // Qt gives a widget focus only in an active window, so the keyboard tests would fail
        // without this wait.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // The event goes to the window and not straight to the widget, so it takes the same way as a
    // real press. The point is given in the widget's coordinates and mapped to the window's.
    void press(QWidget *w, QPoint at) { QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, w->mapTo(window.get(), at)); }
    void release(QWidget *w, QPoint at) { QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, w->mapTo(window.get(), at)); }

    QLabel *label = nullptr;
    QPushButton *button = nullptr;
    QLineEdit *field = nullptr;
};

} // namespace

TEST_F(InputTest, ASingleTapFiresTheInnermostRecogniserOnly)
{
    int labelTaps = 0;
    int viewTaps = 0;
    TapGesture::attach(label, [&] { ++labelTaps; });
    TapGesture::attach(a->view(), [&] { ++viewTaps; });
    int buttonClicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++buttonClicks; });

    clickOn(label);
    EXPECT_EQ(labelTaps, 1);
    EXPECT_EQ(viewTaps, 0);

    // The widgets reach no further right than x = 220, so x = 300 hits the bare view.
    clickAt(a->view()->mapTo(window.get(), QPoint(300, 250)));   // an empty part of the view
    EXPECT_EQ(viewTaps, 1);

    clickOn(button);   // buttons keep their own taps
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(viewTaps, 1);
    EXPECT_EQ(labelTaps, 1);
}

TEST_F(InputTest, APressThatMovesAwayIsNoTap)
{
    int taps = 0;
    TapGesture *tap = TapGesture::attach(label, [&] { ++taps; });
    // From x = 5 to x = 100 the pointer stays inside the label, which is 120 wide. The distance
    // moved is what spoils the tap, not leaving the label.
    press(label, QPoint(5, 15));
    QTest::mouseMove(window->windowHandle(), label->mapTo(window.get(), QPoint(100, 15)));
    release(label, QPoint(100, 15));
    EXPECT_EQ(taps, 0);

    tap->setEnabled(false);
    clickOn(label);
    EXPECT_EQ(taps, 0);
    // The tap that counts after enabling also shows that the zeros above did not come from a dead
    // recogniser.
    tap->setEnabled(true);
    clickOn(label);
    EXPECT_EQ(taps, 1);
}

TEST_F(InputTest, EndingEditingHidesTheKeyboardOfAFieldInTheView)
{
    KeyboardObserver &keyboard = KeyboardObserver::instance();
    // The spies must be connected before the field gets focus, or the show signal would be missed.
    QSignalSpy shows(&keyboard, &KeyboardObserver::keyboardWillShow);
    QSignalSpy hides(&keyboard, &KeyboardObserver::keyboardWillHide);

    EXPECT_FALSE(a->endEditing());   // nothing is being edited
    field->setFocus();
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    EXPECT_TRUE(keyboard.isKeyboardShown());
    EXPECT_EQ(keyboard.editingField(), field);
    EXPECT_EQ(shows.count(), 1);

    // Returns true because a field in the view was being edited, in contrast to the call before
    // the focus was set.
    EXPECT_TRUE(a->endEditing());
    EXPECT_FALSE(field->hasFocus());
    EXPECT_FALSE(keyboard.isKeyboardShown());
    EXPECT_EQ(hides.count(), 1);
}

TEST_F(InputTest, ATapThatEndsEditingClosesTheKeyboard)
{
    TapGesture::attach(a->view(), [this] { a->endEditing(); });
    // The field lies inside the view that has the recogniser, yet it must keep the focus that this
    // tap gives it.
    clickOn(field);
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    clickAt(a->view()->mapTo(window.get(), QPoint(300, 250)));
    EXPECT_FALSE(field->hasFocus());
    EXPECT_FALSE(KeyboardObserver::instance().isKeyboardShown());
}
