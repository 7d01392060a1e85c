#pragma once

#include <QPointer>
#include <QWidget>

class QEvent;
class QPropertyAnimation;

namespace vantro {

// What slides up from the bottom of the screen in place of the keyboard: an accessory bar
// (a picker's toolbar) above an input view (the picker), across the whole width. It comes
// up inside a host view, the lowest ancestor of the field that spans the window's width
// down to its bottom edge, so that it stays part of the screen that asked for it.
class PickerInputPanel : public QWidget {
    Q_OBJECT

public:
    explicit PickerInputPanel(QWidget *parent = nullptr);
    ~PickerInputPanel() override;

    // The panel takes both views; each keeps its own height (or its size hint's).
    void setAccessoryView(QWidget *view);
    QWidget *accessoryView() const;
    void setInputView(QWidget *view);
    QWidget *inputView() const;

    void present(QWidget *host, bool animated = true);
    void dismiss(bool animated = true);
    bool isPresented() const;

    // The view that a panel for a field inside `view` comes up in.
    static QWidget *hostFor(const QWidget *view);

Q_SIGNALS:
    void dismissed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int panelHeight() const;
    void layoutViews();
    void placeInHost(bool up);

    QPointer<QWidget> m_accessory;
    QPointer<QWidget> m_input;
    QPointer<QWidget> m_host;
    QPropertyAnimation *m_slide;
    bool m_presented = false;
};

} // namespace vantro
