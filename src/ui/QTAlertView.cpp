/*
 * Covers the screen with a dimmed layer, lays a message card on it and turns button clicks into
 * the two callbacks. The accessors make each child view on first use, and makeLayout stacks and
 * constrains them. The message constructors store the callbacks, the cancel flag and the text
 * before calling makeLayout, because it reads the flag and lays out the text. The event overrides
 * keep input from reaching the widgets beneath.
 */
#include "ui/QTAlertView.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IntrinsicSize.h"
#include "platform/ui/Window.h"
#include "ui/Button.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWheelEvent>

namespace vantro {

QTAlertView::QTAlertView(QWidget *parent) : QWidget(parent)
{
    setUpLayer();
}

QTAlertView::QTAlertView(const QString &message, Callback onDone, QWidget *parent) : QWidget(parent)
{
    setUpLayer();
    onDoneClick = std::move(onDone);
    showCanelButton = false;
    lbMessage()->setText(message);
    // Comes last: the flag is read only during this call, so changing showCanelButton afterwards
    // leaves the buttons as they are.
    makeLayout();
}

// Both callbacks have the same type, so only their order tells them apart: done first, then
// cancel.
QTAlertView::QTAlertView(const QString &message, Callback onDone, Callback onCancel, QWidget *parent)
    : QWidget(parent)
{
    setUpLayer();
    onDoneClick = std::move(onDone);
    onCanelClick = std::move(onCancel);
    showCanelButton = true;
    lbMessage()->setText(message);
    makeLayout();
}

QTAlertView::~QTAlertView() = default;

void QTAlertView::setUpLayer()
{
    setObjectName(QStringLiteral("QTAlertView"));
    setGeometry(Window::screenBounds());
    ViewLayer::setBackgroundColor(this, Theme::dimmed());
    // The keyboard stays with the box while it shows, not with a field beneath.
    setFocusPolicy(Qt::StrongFocus);
}

// Like the other four accessors, makes its view at the first call and returns the same one from
// then on. The box is the parent, so Qt deletes the view along with it.
ImageView *QTAlertView::ivBg()
{
    if (!m_ivBg) {
        m_ivBg = CZ::imageViewWithImageName(QStringLiteral("qt_bg"));
        m_ivBg->setObjectName(QStringLiteral("ivBg"));
        m_ivBg->setParent(this);
    }
    return m_ivBg;
}

ImageView *QTAlertView::ivIcon()
{
    if (!m_ivIcon) {
        m_ivIcon = CZ::imageViewWithImageName(QStringLiteral("qt_icon"));
        m_ivIcon->setObjectName(QStringLiteral("ivIcon"));
        m_ivIcon->setParent(this);
    }
    return m_ivIcon;
}

QLabel *QTAlertView::lbMessage()
{
    if (!m_lbMessage) {
        m_lbMessage = Child::labelWithTitle(QStringLiteral("消息"), 15, Theme::textPrimary());
        m_lbMessage->setObjectName(QStringLiteral("lbMessage"));
        // A QLabel otherwise guesses the format from the text and could render a message
        // containing angle brackets as HTML.
        m_lbMessage->setTextFormat(Qt::PlainText);
        m_lbMessage->setWordWrap(true);
        IntrinsicSize::setNumberOfLines(m_lbMessage, 0);
        m_lbMessage->setParent(this);
    }
    return m_lbMessage;
}

Button *QTAlertView::btnCancel()
{
    if (!m_btnCancel) {
        // The click is bound to the member function, which looks at onCanelClick when it runs, so
        // the callback can be set or replaced after the button exists.
        m_btnCancel = Child::buttonWithImageNor(QStringLiteral("qt_cancel"), QStringLiteral("qt_cancel"), this,
                                                &QTAlertView::btnCancelOnClicked);
        m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
        m_btnCancel->setParent(this);
    }
    return m_btnCancel;
}

Button *QTAlertView::btnDone()
{
    if (!m_btnDone) {
        m_btnDone = Child::buttonWithImageNor(QStringLiteral("qt_ok"), QStringLiteral("qt_ok"), this,
                                              &QTAlertView::btnDoneOnClicked);
        m_btnDone->setObjectName(QStringLiteral("btnDone"));
        m_btnDone->setParent(this);
    }
    return m_btnDone;
}

void QTAlertView::makeLayout()
{
    // Bottom to top: card, icon, message, cancel, done.
    addSubview(this, ivBg());
    addSubview(this, ivIcon());
    addSubview(this, lbMessage());
    addSubview(this, btnCancel());
    addSubview(this, btnDone());

    makeConstraints(ivBg(), [](ConstraintMaker &m) { m.c().equalToSuperview(); });
    makeConstraints(ivIcon(), [this](ConstraintMaker &m) {
        m.l().e(GL::l(ivBg())).o(15);
        m.t().e(GL::t(ivBg())).o(40);
    });
    makeConstraints(lbMessage(), [this](ConstraintMaker &m) {
        m.l().e(GL::r(ivIcon())).o(10);
        m.t().e(GL::t(ivBg())).o(30);
        m.r().e(GL::r(ivBg())).o(-20);
        m.b().e(GL::b(ivBg())).o(-40);
    });
    // The cancel button is made and added even for a one-button box and merely hidden, so
    // btnCancel() has a view to return in both cases.
    btnCancel()->setHidden(!showCanelButton);
    // With a cancel button the two take offsets of -20 and 20 from the same reference, leaving 40
    // points between them; alone, done is tied to that reference without an offset.
    if (showCanelButton) {
        makeConstraints(btnDone(), [this](ConstraintMaker &m) {
            m.r().e(GL::cx(this)).o(-20);
            m.b().e(GL::b(ivBg())).o(-8);
        });
        makeConstraints(btnCancel(), [this](ConstraintMaker &m) {
            m.l().e(GL::cx(this)).o(20);
            m.b().e(GL::b(ivBg())).o(-8);
        });
    } else {
        makeConstraints(btnDone(), [this](ConstraintMaker &m) {
            m.cx().e(GL::cx(this));
            m.b().e(GL::b(ivBg())).o(-8);
        });
    }
    layoutIfNeeded(this);
}

// Running the callback is the last step because it may take the box off the screen: the one
// QTAlertViewUtil passes hides and unparents it, and may go on to show the next box, which
// schedules this one for deletion.
void QTAlertView::btnDoneOnClicked()
{
    if (onDoneClick)
        onDoneClick();
}

void QTAlertView::btnCancelOnClicked()
{
    // Calling an empty std::function throws, hence the test. With no callback the click leaves the
    // box on screen, as removal is the callback's work.
    if (onCanelClick)
        onCanelClick();
}

// The layer takes every touch: nothing beneath can be used while the box shows.
void QTAlertView::mousePressEvent(QMouseEvent *event)
{
    // QWidget's own handler ignores a press, and Qt then offers it to the parent; accepting ends
    // that here. The other mouse handlers and the wheel do the same.
    event->accept();
}

void QTAlertView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void QTAlertView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void QTAlertView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void QTAlertView::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

bool QTAlertView::focusNextPrevChild(bool next)
{
    // Qt passes a Tab press from a focused child up through its parents, so this answer covers the
    // buttons too: true reports the move as handled and the focus stays where it is.
    Q_UNUSED(next)
    return true;   // Tab does not lead into the screens beneath
}

} // namespace vantro
