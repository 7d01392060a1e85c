#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QColor;
class QPushButton;

namespace vantro {

// An item of the navigation bar: a custom view, or a text or picture button with an
// action. The item owns its view; the bar only shows it. Its action must not capture
// a shared pointer to the screen that holds the item (capture `this`).
class BarButtonItem {
public:
    using Action = std::function<void()>;

    // view must have no parent; the item takes it.
    static std::shared_ptr<BarButtonItem> withView(QWidget *view);
    static std::shared_ptr<BarButtonItem> withTitle(const QString &title, Action action);
    static std::shared_ptr<BarButtonItem> withImage(const QPixmap &image, Action action);

    ~BarButtonItem();
    BarButtonItem(const BarButtonItem &) = delete;
    BarButtonItem &operator=(const BarButtonItem &) = delete;

    // The custom view, or the button made for a text or picture item.
    QWidget *view() const { return m_view; }
    bool isCustomView() const { return m_custom; }
    QString title() const { return m_title; }
    QPixmap image() const { return m_image; }

    bool isEnabled() const;
    void setEnabled(bool enabled);

    // The bar's tint colour, for text items.
    void applyTintColor(const QColor &color);

private:
    BarButtonItem() = default;
    QPushButton *makeButton(Action action);

    QPointer<QWidget> m_view;
    bool m_custom = false;
    QString m_title;
    QPixmap m_image;
};

} // namespace vantro
