#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QFrame;
class QPushButton;

namespace vantro {

class Window;

// The base of the platform dialogs (alert, action sheet): a layer the size of the
// window's top layer that dims everything beneath it and holds the dialog's buttons by
// index. The first tap on a button closes the layer, which leaves the top layer before
// the handler gets the button's index; later taps do nothing.
class ModalLayer : public QWidget {
    Q_OBJECT
public:
    using Handler = std::function<void(int index)>;

    QPushButton *button(int index) const;
    int buttonCount() const { return int(m_buttons.size()); }

protected:
    ModalLayer(QWidget *layer, Handler handler);

    // The window of inView, or else the main window; null without either.
    static Window *windowFor(QWidget *inView);
    // A hairline of one point across (horizontal) or down (vertical) a dialog.
    static QFrame *hairline(QWidget *parent, Qt::Orientation orientation);
    // A white card with rounded corners on parent, laid out as a column (a QVBoxLayout)
    // without margins or spacing.
    static QWidget *card(QWidget *parent, const QString &objectName);

    // A text button on parent that taps with the next index; its object name is
    // namePrefix followed by that index.
    QPushButton *addButton(QWidget *parent, const QString &namePrefix, const QString &text, const QFont &font,
                           int height, const QColor &color);
    void buttonTapped(int index);
    // Shown on top of the layer with the keyboard focus.
    void present();

    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<QPushButton *> m_buttons;   // by index
    Handler m_handler;
    bool m_done = false;
};

} // namespace vantro
