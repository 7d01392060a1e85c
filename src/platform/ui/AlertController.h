#pragma once

#include "platform/ui/ModalLayer.h"

#include <QStringList>

namespace vantro {

// The platform alert: a title, a message and text buttons on a card over a dimmed
// window; modal (it lies in the window's top layer and takes all input). A tap on a
// button closes the alert and then hands the button's index (in the order given) to
// the handler. Object names: "AlertController", "alertTitle", "alertMessage",
// "alertButton0", "alertButton1", ...
class AlertController : public ModalLayer {
    Q_OBJECT
public:
    // Shows the alert over the main window; null (and nothing shown) without one.
    static AlertController *showAlert(const QString &title, const QString &message, const QStringList &buttons,
                                      Handler handler = {});

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QStringList buttonTitles() const { return m_buttonTitles; }

private:
    AlertController(QWidget *layer, const QString &title, const QString &message, const QStringList &buttons,
                    Handler handler);

    QString m_title;
    QString m_message;
    QStringList m_buttonTitles;
};

} // namespace vantro
