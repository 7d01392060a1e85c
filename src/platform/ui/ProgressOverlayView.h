#pragma once

#include "platform/ui/ProgressOverlay.h"

#include <QString>
#include <QWidget>

class QTimer;

namespace vantro {

// The overlay itself: a full-window layer that draws a dark box in the middle and lets
// every mouse event through. The window owns one; screens use ProgressOverlay.
// The closing timer runs on the platform clock, so tests move it with a manual clock.
class ProgressOverlayView : public QWidget {
    Q_OBJECT
public:
    using Mode = ProgressOverlay::Mode;

    explicit ProgressOverlayView(QWidget *parent);
    ~ProgressOverlayView() override;

    void showSpinner();
    void showMessage(Mode mode, const QString &text);   // Success or Error
    void dismiss();

    Mode mode() const { return m_mode; }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setMode(Mode mode, const QString &text);
    QRect boxRect() const;

    Mode m_mode = Mode::Hidden;
    QString m_text;
    quint64 m_generation = 0;   // a closing timer acts only on the message it was set for
    QTimer *m_spinTimer;
    int m_spinStep = 0;
};

} // namespace vantro
