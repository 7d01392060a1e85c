/*
 * Makes bar items around a single widget, either a given view or a flat button wired to an action.
 * The factories fill in a new item, and makeButton() creates the button, stores it in m_view and
 * tints it. Since m_view is a guarded pointer, a view deleted elsewhere turns into null, and the
 * other methods test for that.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/UiStyle.h"

#include <QColor>
#include <QIcon>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace vantro {

namespace {

QFont itemFont()
{
    return Fonts::pixels(15);
}

} // namespace

std::shared_ptr<BarButtonItem> BarButtonItem::withView(QWidget *view)
{
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<BarButtonItem> item(new BarButtonItem);
    item->m_view = view;
    // Keeps applyTintColor() from overwriting the view's own style sheet.
    item->m_custom = true;
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(const QString &title, Action action)
{
    std::shared_ptr<BarButtonItem> item(new BarButtonItem);
    item->m_title = title;
    QPushButton *button = item->makeButton(std::move(action));
    button->setText(title);
    button->setFont(itemFont());
    // Sizes the button to its text and font, so both must be set before.
    button->adjustSize();
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(const QPixmap &image, Action action)
{
    std::shared_ptr<BarButtonItem> item(new BarButtonItem);
    item->m_image = image;
    QPushButton *button = item->makeButton(std::move(action));
    button->setIcon(QIcon(image));
    button->setIconSize(image.deviceIndependentSize().toSize());
    // At least 30 each way, so that small pictures stay easy to hit: 22 by 40 becomes 30 by 40.
    // Device-independent sizes keep a picture of 60 pixels at ratio 2 at 30.
    button->setFixedSize(std::max(image.deviceIndependentSize().toSize().width(), 30),
                         std::max(image.deviceIndependentSize().toSize().height(), 30));
    return item;
}

QPushButton *BarButtonItem::makeButton(Action action)
{
    auto button = std::make_unique<QPushButton>();
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    QObject::connect(button.get(), &QPushButton::clicked, button.get(), [action = std::move(action)] {
        if (!action)
            return;
        const Action run = action;   // the action may drop the item and with it this button
        run();
    });
    // Set before tinting, because applyTintColor() does nothing without a view.
    m_view = button.get();
    applyTintColor(UiStyle::current().tint);
    return button.release();   // owned through m_view, deleted by ~BarButtonItem
}

BarButtonItem::~BarButtonItem()
{
    // The item may die inside its own button's click; let the event finish first.
    if (m_view) {
        // Hidden and detached at once, so the bar lets go of the view now although its deletion
        // waits for the event loop.
        m_view->hide();
        m_view->setParent(nullptr);
        m_view->deleteLater();
    }
}

bool BarButtonItem::isEnabled() const
{
    return m_view && m_view->isEnabled();
}

void BarButtonItem::setEnabled(bool enabled)
{
    if (m_view)
        m_view->setEnabled(enabled);
}

void BarButtonItem::applyTintColor(const QColor &color)
{
    if (m_custom || !m_view)
        return;
    QColor disabled = color;
    disabled.setAlphaF(0.4);
    // The ARGB form of the name carries the alpha; the default form would drop it, and a disabled
    // button would look enabled.
    m_view->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0 4px; color: %1; }"
                                         "QPushButton:disabled { color: %2; }")
                              .arg(color.name(QColor::HexArgb), disabled.name(QColor::HexArgb)));
}

} // namespace vantro
