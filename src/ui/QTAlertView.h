#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace vantro {

class Button;
class ImageView;

// The application's message box: a dimmed layer over the whole screen with a card
// that shows one message, the done button and, when asked for, the cancel button.
// A tap on a button runs its callback; the box never removes itself (the helper
// QTAlertViewUtil does). While it shows, it takes every click and the keyboard.
class QTAlertView : public QWidget {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    // The box covers the screen whatever parent or frame it is given.
    explicit QTAlertView(QWidget *parent = nullptr);
    // The done button only.
    QTAlertView(const QString &message, Callback onDone, QWidget *parent = nullptr);
    // The done and the cancel button; either callback may be empty.
    QTAlertView(const QString &message, Callback onDone, Callback onCancel, QWidget *parent = nullptr);
    ~QTAlertView() override;

    Callback onDoneClick;
    // "Canel" is the system's own spelling, kept on purpose.
    Callback onCanelClick;
    bool showCanelButton = false;

    ImageView *ivBg();
    ImageView *ivIcon();
    QLabel *lbMessage();
    Button *btnCancel();
    Button *btnDone();

    void btnDoneOnClicked();
    void btnCancelOnClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void setUpLayer();
    void makeLayout();

    ImageView *m_ivBg = nullptr;
    ImageView *m_ivIcon = nullptr;
    QLabel *m_lbMessage = nullptr;
    Button *m_btnCancel = nullptr;
    Button *m_btnDone = nullptr;
};

} // namespace vantro
