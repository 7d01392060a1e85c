#pragma once

#include "platform/ui/PopupMenuItem.h"

#include <QRect>
#include <QWidget>

#include <vector>

class QPushButton;

namespace vantro {

// A small menu of titled items that opens under an anchor (a rectangle of a view, or
// a widget such as a bar button's view). A tap on an item closes the menu and runs the
// item's action; a tap anywhere else only closes it. One menu at a time: opening
// another closes the first. It lies in the window's top layer. Object names:
// "PopupMenu", "popupMenuItem0", "popupMenuItem1", ...
class PopupMenu : public QWidget {
    Q_OBJECT
public:
    static constexpr int kItemHeight = 44;

    // fromRect is in inView's coordinates. Null (nothing shown) when inView is in no window.
    static PopupMenu *showMenu(QWidget *inView, const QRect &fromRect, std::vector<PopupMenuItem> items);
    static PopupMenu *showMenu(QWidget *anchor, std::vector<PopupMenuItem> items);
    // The menu open now, or null.
    static PopupMenu *current();

    void dismissMenu();
    int itemCount() const { return int(m_items.size()); }
    QPushButton *itemButton(int index) const;
    QRect cardGeometry() const { return m_card ? m_card->geometry() : QRect(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PopupMenu(QWidget *layer, const QRect &anchor, std::vector<PopupMenuItem> items);
    void itemTapped(int index);

    std::vector<PopupMenuItem> m_items;
    std::vector<QPushButton *> m_buttons;
    QWidget *m_card = nullptr;
    QPoint m_arrowTip;
    bool m_done = false;
};

} // namespace vantro
