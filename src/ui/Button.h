#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPushButton>

namespace vantro {

// A phone button of the custom kind: it shows only what is set on it, a title and an
// image for each state, over its layer's background; no bevel, no focus. A state
// without a value of its own shows the normal one. The normal title is the button's
// text(). Its natural size is the image and the title side by side.
class Button : public QPushButton {
    Q_OBJECT
    Q_CLASSINFO("vantro.intrinsicSize", "sizeHint")

public:
    enum class State {
        Normal,
        Highlighted,   // while a finger is down on it
        Selected,
        Disabled,
    };

    explicit Button(QWidget *parent = nullptr);
    ~Button() override;

    void setTitle(const QString &title, State state = State::Normal);
    QString title(State state = State::Normal) const;
    void setTitleColor(const QColor &color, State state = State::Normal);
    QColor titleColor(State state = State::Normal) const;
    void setImage(const QPixmap &image, State state = State::Normal);
    QPixmap image(State state = State::Normal) const;

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    // Disabled, else highlighted while down, else selected, else normal.
    State state() const;
    QString currentTitle() const { return title(state()); }
    QColor currentTitleColor() const { return titleColor(state()); }
    QPixmap currentImage() const { return image(state()); }

    void sizeToFit();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHash<int, QString> m_titles;    // states other than normal
    QHash<int, QColor> m_colors;
    QHash<int, QPixmap> m_images;
    bool m_selected = false;
};

} // namespace vantro
