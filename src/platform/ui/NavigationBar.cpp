/*
 * Lays out and paints a bar with a centred title and at most one item on each side. setItems()
 * swaps the items, makes their views children of the bar and has layoutItems() place them; a
 * resize or a new title font runs the same layout. The bar only borrows the views, which their
 * items own, and gives them back when an item is replaced or the bar is destroyed.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/UiStyle.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace vantro {

namespace {

QSize itemSize(const QWidget *view)
{
    // A custom view keeps the size it was given (a picture button sized to its picture).
    if (view->testAttribute(Qt::WA_Resized))
        return view->size();
    // A widget without a hint reports -1 by -1, which expandedTo() raises to one pixel each way.
    // Placing the view sets WA_Resized, so later layouts keep that size.
    return view->sizeHint().expandedTo(QSize(1, 1));
}

} // namespace

NavigationBar::NavigationBar(QWidget *parent) : QWidget(parent), m_titleLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("navigationBar"));
    m_titleLabel->setObjectName(QStringLiteral("navigationTitle"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setTextFormat(Qt::PlainText);
    setTitleTextAttributes(Fonts::pixels(18, true), UiStyle::current().text);
    resize(sizeHint());
}

NavigationBar::~NavigationBar()
{
    // The items own their views: give them back before Qt deletes our children.
    hideItem(m_leftItem);
    hideItem(m_rightItem);
}

QSize NavigationBar::sizeHint() const
{
    return {375, kHeight};
}

void NavigationBar::setTranslucent(bool translucent)
{
    if (m_translucent == translucent)
        return;
    m_translucent = translucent;
    update();
    Q_EMIT translucentChanged(translucent);
}

void NavigationBar::setBackgroundImage(const QPixmap &image)
{
    m_backgroundImage = image;
    update();
}

void NavigationBar::setBarTintColor(const QColor &color)
{
    m_barTintColor = color;
    update();
}

void NavigationBar::setTintColor(const QColor &color)
{
    // Kept as well as applied, because showItem() gives it to items that arrive later.
    m_tintColor = color;
    if (m_leftItem)
        m_leftItem->applyTintColor(color);
    if (m_rightItem)
        m_rightItem->applyTintColor(color);
}

QFont NavigationBar::titleFont() const
{
    return m_titleLabel->font();
}

QColor NavigationBar::titleColor() const
{
    return m_titleLabel->palette().color(QPalette::WindowText);
}

void NavigationBar::setTitleFont(const QFont &font)
{
    m_titleLabel->setFont(font);
    layoutItems();
}

void NavigationBar::setTitleColor(const QColor &color)
{
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, color);
    m_titleLabel->setPalette(palette);
}

void NavigationBar::setTitleTextAttributes(const QFont &font, const QColor &color)
{
    setTitleFont(font);
    setTitleColor(color);
}

QString NavigationBar::title() const
{
    return m_titleLabel->text();
}

void NavigationBar::setItems(const QString &title, std::shared_ptr<BarButtonItem> left,
                             std::shared_ptr<BarButtonItem> right)
{
    m_titleLabel->setText(title);
    // An item that stays in its place is not hidden and reparented, only laid out again.
    if (m_leftItem != left) {
        hideItem(m_leftItem);
        m_leftItem = std::move(left);
    }
    if (m_rightItem != right) {
        hideItem(m_rightItem);
        m_rightItem = std::move(right);
    }
    // Both swaps come before either show. When two items change sides, hiding the old right item
    // takes out the view that is now on the left, and this call puts it back.
    showItem(m_leftItem);
    showItem(m_rightItem);
    layoutItems();
}

void NavigationBar::showItem(const std::shared_ptr<BarButtonItem> &item)
{
    if (!item || !item->view())
        return;
    item->applyTintColor(m_tintColor);
    if (item->view()->parentWidget() != this)
        item->view()->setParent(this);
    // setParent() hides a widget, so a view that has just moved in has to be shown explicitly.
    item->view()->show();
    item->view()->raise();
}

void NavigationBar::hideItem(const std::shared_ptr<BarButtonItem> &item)
{
    // A view that has meanwhile moved to another parent is no longer the bar's to hide or take
    // out.
    if (!item || !item->view() || item->view()->parentWidget() != this)
        return;
    item->view()->hide();
    // Without a parent the view is not deleted with the bar.
    item->view()->setParent(nullptr);
}

void NavigationBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutItems();
}

void NavigationBar::layoutItems()
{
    int leftEnd = kItemMargin;
    int rightStart = width() - kItemMargin;
    if (m_leftItem && m_leftItem->view()) {
        const QSize size = itemSize(m_leftItem->view());
        // Centred vertically: a view 30 high in a bar 44 high sits at y = 7.
        m_leftItem->view()->setGeometry(kItemMargin, (height() - size.height()) / 2, size.width(), size.height());
        leftEnd = kItemMargin + size.width();
    }
    if (m_rightItem && m_rightItem->view()) {
        const QSize size = itemSize(m_rightItem->view());
        rightStart = width() - kItemMargin - size.width();
        m_rightItem->view()->setGeometry(rightStart, (height() - size.height()) / 2, size.width(), size.height());
    }
    // The title stays centred on the bar: as wide as the nearer item leaves room for.
    const int half = std::max(0, std::min(width() / 2 - leftEnd, rightStart - width() / 2) - kItemMargin);
    // With a bar 375 wide, a left item 40 wide and none on the right, leftEnd is 48 and rightStart
    // 367. Then half is min(187 - 48, 367 - 187) - 8 = 131, and the title runs from 56 to 318.
    m_titleLabel->setGeometry(width() / 2 - half, 0, 2 * half, height());
}

void NavigationBar::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    if (!m_backgroundImage.isNull()) {
        // The image replaces the separator line as well as the bar colour.
        painter.drawPixmap(rect(), m_backgroundImage);
    } else {
        QColor color = m_barTintColor;
        // The alpha is set on a local copy, so barTintColor() still returns the colour that was
        // set.
        if (m_translucent)
            color.setAlphaF(0.92);
        painter.fillRect(rect(), color);
        painter.fillRect(QRect(0, height() - 1, width(), 1), UiStyle::current().separator);
    }
}

} // namespace vantro
