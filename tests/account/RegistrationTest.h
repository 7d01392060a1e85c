#pragma once

#include "HeldRepliesTest.h"

#include "platform/ui/ProgressOverlay.h"
#include "ui/TextField.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace vantro::test {

// The registration's screens pushed onto the main window's stack above a plain first
// screen (the login's or the home screen's place), against the test's stand-in, whose
// scripted replies a test may hold back.
class RegistrationTest : public HeldRepliesTest {
protected:
    // Types into a field as the driver does, after clearing it.
    static void typeInto(QWidget *field, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(field);
        ASSERT_TRUE(edit);
        edit->clear();
        edit->setFocus();
        // Keys for what a keyboard types; the rest as an input method commits it.
        bool ascii = true;
        for (QChar ch : text)
            ascii = ascii && ch.unicode() < 0x7F;
        if (ascii) {
            QTest::keyClicks(edit, text);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(edit, &commit);
        }
        ASSERT_EQ(edit->text(), text);
    }

    template <class Widget = QWidget>
    static Widget *child(const std::shared_ptr<ViewController> &screen, const char *name)
    {
        return screen->view()->findChild<Widget *>(QString::fromLatin1(name));
    }

    bool settledNow() const { return !window->isInTransition() && !nav->isInTransition(); }

    static bool overlayShows(ProgressOverlay::Mode mode, const QString &text)
    {
        return ProgressOverlay::isShowing() && ProgressOverlay::mode() == mode && ProgressOverlay::text() == text;
    }
};

} // namespace vantro::test
