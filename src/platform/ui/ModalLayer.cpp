/*
 * Builds the shared parts of a dialog and turns the first button tap into a single handler call.
 * addButton() gives each button the next index and connects it to buttonTapped(), which closes the
 * layer and passes the index on. The layer takes its parent's size once, at construction, and
 * present() then brings it to the front.
 */
#include "platform/ui/ModalLayer.h"

#include "platform/ui/Window.h"
#include "platform/ui/UiStyle.h"

#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantro {

ModalLayer::ModalLayer(QWidget *layer, Handler handler) : QWidget(layer), m_handler(std::move(handler))
{
    setGeometry(layer->rect());
    setFocusPolicy(Qt::StrongFocus);
}

Window *ModalLayer::windowFor(QWidget *inView)
{
    // The cast fails for a view whose top-level widget is not a Window, which then falls back to
    // the main window like a null view.
    Window *window = inView ? qobject_cast<Window *>(inView->window()) : nullptr;
    return window ? window : Window::main();
}

QFrame *ModalLayer::hairline(QWidget *parent, Qt::Orientation orientation)
{
    auto *line = new QFrame(parent);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(UiStyle::current().separator.name()));
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}

QWidget *ModalLayer::card(QWidget *parent, const QString &objectName)
{
    auto *box = new QWidget(parent);
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_StyledBackground, true);
    // The #name selector keeps the background and the rounded corners off the widgets placed
    // inside the card.
    box->setStyleSheet(QStringLiteral("#%1 { background: rgb(255, 255, 255); border-radius: 12px; }").arg(objectName));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return box;
}

QPushButton *ModalLayer::button(int index) const
{
    return index >= 0 && size_t(index) < m_buttons.size() ? m_buttons[size_t(index)] : nullptr;
}

QPushButton *ModalLayer::addButton(QWidget *parent, const QString &namePrefix, const QString &text, const QFont &font,
                                   int height, const QColor &color)
{
    // The count before this button joins the list is its index, so the first button gets 0. The
    // lambda keeps its own copy.
    const int index = buttonCount();
    auto *button = new QPushButton(text, parent);
    button->setObjectName(namePrefix + QString::number(index));
    button->setFont(font);
    button->setFixedHeight(height);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }"
                                         "QPushButton:pressed { background: %2; }")
                              .arg(color.name(), UiStyle::current().pressedBackground.name()));
    connect(button, &QPushButton::clicked, this, [this, index] { buttonTapped(index); });
    m_buttons.push_back(button);
    return button;
}

void ModalLayer::buttonTapped(int index)
{
    if (m_done)
        return;
    // deleteLater() leaves the layer alive until the event loop runs again, so a second tap could
    // still arrive; the flag stops it.
    m_done = true;
    // Held in a local so that the function object survives even if the handler destroys the layer,
    // for instance along with its parent.
    const Handler handler = std::move(m_handler);
    hide();             // gone from the top layer before the handler runs
    deleteLater();
    if (handler)
        handler(index);
}

void ModalLayer::present()
{
    show();
    raise();
    // Takes the focus from whatever had it beneath the layer, such as a text field.
    setFocus();
}

void ModalLayer::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), UiStyle::current().dimming);
}

} // namespace vantro
