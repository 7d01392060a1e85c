/*
 * Extends a line edit with views at its edges and with limits on the characters typed. The setters
 * for side views and their modes, and each resize, end in placeSideViews, which works out
 * visibility, position and text margins afresh from the current state. A side view that changes
 * its own size is picked up at the next such call. The keyboard type swaps the input hints and the
 * validator together.
 */
#include "ui/TextField.h"

#include "platform/ui/IntrinsicSize.h"

#include <QPalette>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QResizeEvent>

#include <cmath>

namespace vantro {

TextField::TextField(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Clear like a phone's field: any background comes from the view's layer.
    QPalette clear = palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
}

TextField::~TextField() = default;

void TextField::setLeftView(QWidget *view)
{
    // Without this test, setting the same view again would delete it and then keep a dangling
    // pointer.
    if (m_leftView == view)
        return;
    // The pointer is a QPointer, so a view already destroyed elsewhere reads as null and the
    // delete does nothing.
    delete m_leftView;
    m_leftView = view;
    if (view)
        view->setParent(this);
    // Has to follow setParent, which hides a widget; this shows it again if the mode asks for it.
    // With a null view it takes the margin back to 0.
    placeSideViews();
}

void TextField::setLeftViewMode(ViewMode mode)
{
    m_leftViewMode = mode;
    placeSideViews();
}

void TextField::setRightView(QWidget *view)
{
    if (m_rightView == view)
        return;
    delete m_rightView;
    m_rightView = view;
    if (view)
        view->setParent(this);
    placeSideViews();
}

void TextField::setRightViewMode(ViewMode mode)
{
    m_rightViewMode = mode;
    placeSideViews();
}

void TextField::setKeyboardType(KeyboardType type)
{
    m_keyboardType = type;
    // Stays null for Default, which then gets no validator. The star in the patterns lets the text
    // be empty, so the user can clear the field.
    const char *pattern = nullptr;
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (type) {
    case KeyboardType::Default:
        break;
    case KeyboardType::NumberPad:
        pattern = "[0-9]*";
        hints = Qt::ImhDigitsOnly;
        break;
    case KeyboardType::PhonePad:
        pattern = "[0-9+*#]*";
        hints = Qt::ImhDialableCharactersOnly;
        break;
    case KeyboardType::DecimalPad:
        pattern = "[0-9.]*";
        hints = Qt::ImhFormattedNumbersOnly;
        break;
    }
    setInputMethodHints(hints);
    // QLineEdit doesn't own its validator, so the old one would otherwise pile up as a child of
    // the field. This also deletes a validator that was set from outside.
    delete validator();
    setValidator(pattern ? new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), this)
                         : nullptr);
}

void TextField::setSecureTextEntry(bool secure)
{
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

bool TextField::isSecureTextEntry() const
{
    return echoMode() == QLineEdit::Password;
}

void TextField::sizeToFit()
{
    const QSizeF size = IntrinsicSize::of(this);
    // Rounded up so that the text isn't cut: a width of 52.2 becomes 53.
    resize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

void TextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeSideViews();
}

void TextField::placeSideViews()
{
    const bool leftShown = m_leftView && m_leftViewMode == ViewMode::Always;
    if (m_leftView) {
        m_leftView->setVisible(leftShown);
        // A view 20 high in a field 45 high lands at y 12, integer division dropping the half.
        if (leftShown)
            m_leftView->move(0, (height() - m_leftView->height()) / 2);
    }
    const bool rightShown = m_rightView && m_rightViewMode == ViewMode::Always;
    if (m_rightView) {
        m_rightView->setVisible(rightShown);
        if (rightShown)
            m_rightView->move(width() - m_rightView->width(), (height() - m_rightView->height()) / 2);
    }
    // A hidden or absent view reserves nothing, so the text runs to that edge.
    const QMargins margins(leftShown ? m_leftView->width() : 0, 0, rightShown ? m_rightView->width() : 0, 0);
    // Resizes come through here too; comparing first avoids asking the parent's layout for another
    // pass when nothing has changed.
    if (textMargins() != margins) {
        setTextMargins(margins);
        updateGeometry();
    }
}

} // namespace vantro
