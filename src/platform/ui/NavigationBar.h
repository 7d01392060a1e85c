#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <memory>

class QLabel;

namespace vantro {

class BarButtonItem;

// The bar at the top of a navigation stack: the top screen's title, centred, between
// its left and right items. Translucent by default (screens may then lie under it);
// opaque keeps every screen below it. The stack owns the bar and fills its items.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;
    static constexpr int kItemMargin = 8;

    explicit NavigationBar(QWidget *parent = nullptr);
    ~NavigationBar() override;

    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent);

    // Drawn over the whole bar, scaled to it; a null image leaves the bar colour.
    QPixmap backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const QPixmap &image);

    QColor barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const QColor &color);

    // Colour of text and picture items.
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor &color);

    QFont titleFont() const;
    QColor titleColor() const;
    void setTitleFont(const QFont &font);
    void setTitleColor(const QColor &color);
    void setTitleTextAttributes(const QFont &font, const QColor &color);

    QString title() const;
    QLabel *titleLabel() const { return m_titleLabel; }
    std::shared_ptr<BarButtonItem> leftItem() const { return m_leftItem; }
    std::shared_ptr<BarButtonItem> rightItem() const { return m_rightItem; }

    // Shows a screen's title and items (the stack calls it when its top changes).
    void setItems(const QString &title, std::shared_ptr<BarButtonItem> left, std::shared_ptr<BarButtonItem> right);

    QSize sizeHint() const override;

Q_SIGNALS:
    void translucentChanged(bool translucent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showItem(const std::shared_ptr<BarButtonItem> &item);
    void hideItem(const std::shared_ptr<BarButtonItem> &item);
    void layoutItems();

    bool m_translucent = true;
    QPixmap m_backgroundImage;
    QColor m_barTintColor{247, 247, 247};
    QColor m_tintColor{45, 193, 165};
    QLabel *m_titleLabel;
    std::shared_ptr<BarButtonItem> m_leftItem;
    std::shared_ptr<BarButtonItem> m_rightItem;
};

} // namespace vantro
