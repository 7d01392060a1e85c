#include "ui/TextField.h"

#include "platform/ui/IntrinsicSize.h"

#include <QResizeEvent>

#include <cmath>

namespace vantro {

TextField::TextField(QWidget *parent) : QLineEdit(parent)
{
    setFrame(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

TextField::~TextField() = default;

void TextField::setLeftView(QWidget *view)
{
    if (m_leftView == view)
        return;
    delete m_leftView;
    m_leftView = view;
    if (view)
        view->setParent(this);
    placeLeftView();
}

void TextField::setLeftViewMode(ViewMode mode)
{
    m_leftViewMode = mode;
    placeLeftView();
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
    resize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

void TextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeLeftView();
}

void TextField::placeLeftView()
{
    const bool shown = m_leftView && m_leftViewMode == ViewMode::Always;
    if (m_leftView) {
        m_leftView->setVisible(shown);
        if (shown)
            m_leftView->move(0, (height() - m_leftView->height()) / 2);
    }
    const QMargins margins(shown ? m_leftView->width() : 0, 0, 0, 0);
    if (textMargins() != margins) {
        setTextMargins(margins);
        updateGeometry();
    }
}

} // namespace vantro
