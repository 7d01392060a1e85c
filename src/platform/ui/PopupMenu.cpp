/*
 * Opens a menu as a transparent widget covering the window's whole top layer, with a card of
 * buttons placed under the anchor. Covering the layer lets mousePressEvent see presses outside the
 * card and close the menu. The card only holds the buttons; background, arrow and separators are
 * painted by the menu beneath it. Each way of closing goes through dismissMenu, which sets m_done,
 * hides the widget and leaves its deletion to the event loop.
 */
#include "platform/ui/PopupMenu.h"

#include "platform/Console.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Window.h"
#include "platform/ui/UiStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vantro {

namespace {

constexpr int kMargin = 8;
constexpr int kArrow = 8;
constexpr int kMinWidth = 140;

// A QPointer turns null by itself when the menu is destroyed, for example together with its
// window.
QPointer<PopupMenu> &currentMenu()
{
    static QPointer<PopupMenu> menu;
    return menu;
}

// Falls back to the main window for a null view or one whose top-level widget isn't a Window.
Window *windowOf(QWidget *view)
{
    if (view) {
        if (auto *window = qobject_cast<Window *>(view->window()))
            return window;
    }
    return Window::main();
}

} // namespace

PopupMenu *PopupMenu::showMenu(QWidget *inView, const QRect &fromRect, std::vector<PopupMenuItem> items)
{
    Window *window = windowOf(inView);
    if (!window) {
        qCWarning(lcConsole) << "no window for the pop-up menu";
        return nullptr;
    }
    QRect anchor = fromRect;
    // mapTo needs an ancestor, hence the check; otherwise fromRect is taken as window coordinates.
    // The constructor uses the result as layer coordinates, so the layer has to start at the
    // window's top left corner.
    if (inView && (inView == window || window->isAncestorOf(inView)))
        anchor.moveTopLeft(inView->mapTo(window, fromRect.topLeft()));
    if (PopupMenu *open = current())
        open->dismissMenu();
    auto *menu = new PopupMenu(window->topLayer(), anchor, std::move(items));
    currentMenu() = menu;
    menu->show();
    menu->raise();
    return menu;
}

PopupMenu *PopupMenu::showMenu(QWidget *anchor, std::vector<PopupMenuItem> items)
{
    return showMenu(anchor, anchor ? anchor->rect() : QRect(), std::move(items));
}

PopupMenu *PopupMenu::current()
{
    PopupMenu *menu = currentMenu().data();
    // A dismissed menu lives on until the event loop deletes it, and m_done keeps it from being
    // returned meanwhile.
    return menu && !menu->m_done ? menu : nullptr;
}

PopupMenu::PopupMenu(QWidget *layer, const QRect &anchor, std::vector<PopupMenuItem> items)
    : QWidget(layer), m_items(std::move(items))
{
    setObjectName(QStringLiteral("PopupMenu"));
    setGeometry(layer->rect());

    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("popupMenuCard"));
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QFont font = Fonts::pixels(15);
    const UiStyle &style = UiStyle::current();
    int width = kMinWidth;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const PopupMenuItem &item = m_items[i];
        auto *button = new QPushButton(item.title, m_card);
        button->setObjectName(QStringLiteral("popupMenuItem%1").arg(i));
        button->setFont(font);
        button->setFixedHeight(kItemHeight);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        if (!item.image.isNull()) {
            button->setIcon(QIcon(item.image));
            button->setIconSize(QSize(20, 20));
        }
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                                             " text-align: left; padding: 0 16px; }"
                                             "QPushButton:pressed { background: %2; }")
                                  .arg(style.text.name(), style.pressedBackground.name()));
        width = std::max(width, button->sizeHint().width() + 8);
        connect(button, &QPushButton::clicked, this, [this, i] { itemTapped(int(i)); });
        m_buttons.push_back(button);
        column->addWidget(button);
    }
    // An empty list still gets a card one item high.
    const int height = std::max<int>(1, int(m_items.size())) * kItemHeight;
    // This cap also keeps the upper bound of the clamp for x at or above kMargin, as std::clamp
    // requires. In a layer 375 wide, a card of 140 under an anchor centred at 350 moves from 280
    // to 227.
    width = std::min(width, layer->width() - 2 * kMargin);

    // Under the anchor, centred on it, kept inside the window.
    const int x = std::clamp(anchor.center().x() - width / 2, kMargin, layer->width() - kMargin - width);
    int y = anchor.bottom() + 1 + kArrow;
    // Near the bottom edge the card is pushed up and may cover the anchor. If it is taller than
    // the layer, it starts at the top margin.
    y = std::clamp(y, kMargin, std::max(kMargin, layer->height() - kMargin - height));
    m_card->setGeometry(x, y, width, height);
    // The tip follows the anchor's centre but stays 12 pixels inside the card's sides, clear of
    // the rounded corners.
    m_arrowTip = QPoint(std::clamp(anchor.center().x(), x + 12, x + width - 12), y - kArrow);
}

QPushButton *PopupMenu::itemButton(int index) const
{
    return index >= 0 && size_t(index) < m_buttons.size() ? m_buttons[size_t(index)] : nullptr;
}

void PopupMenu::dismissMenu()
{
    if (m_done)
        return;
    m_done = true;
    hide();
    // Deferred, because this can run inside the clicked signal of one of the menu's own buttons.
    deleteLater();
}

void PopupMenu::itemTapped(int index)
{
    if (m_done)
        return;
    // Copied first, since the action may destroy the window and with it this menu and m_items.
    // Closing before the call means the action finds no menu open and can show another.
    const std::function<void()> action = m_items[size_t(index)].action;
    dismissMenu();
    if (action)
        action();
}

void PopupMenu::mousePressEvent(QMouseEvent *event)
{
    // A press on the card between items does nothing; anywhere else closes the menu.
    if (!m_card->geometry().contains(event->position().toPoint()))
        dismissMenu();
    // Accepted in both cases, so the press that closes the menu doesn't go on to its parent.
    event->accept();
}

void PopupMenu::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half a pixel outwards puts the one-pixel outline just outside the card, where the buttons
    // don't cover it.
    shape.addRoundedRect(QRectF(m_card->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5), 6, 6);
    QPainterPath arrow;
    arrow.moveTo(m_arrowTip);
    // The arrow's base reaches one pixel into the card, so the united shape has no line between
    // the two.
    arrow.lineTo(m_arrowTip.x() - kArrow, m_arrowTip.y() + kArrow + 1);
    arrow.lineTo(m_arrowTip.x() + kArrow, m_arrowTip.y() + kArrow + 1);
    arrow.closeSubpath();
    shape = shape.united(arrow);
    const QColor separator = UiStyle::current().separator;
    painter.setPen(QPen(separator, 1));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawPath(shape);
    // Lines between the items.
    painter.setPen(QPen(separator, 1));
    const QRect card = m_card->geometry();
    for (size_t i = 1; i < m_buttons.size(); ++i) {
        const int y = card.top() + int(i) * kItemHeight;
        painter.drawLine(card.left() + 12, y, card.right() - 12, y);
    }
}

} // namespace vantro
