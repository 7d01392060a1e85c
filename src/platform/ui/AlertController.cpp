/*
 * Builds an alert card in the centre of the main window's top layer. showAlert() constructs and
 * presents it, the constructor stacks the texts and the buttons in the card, and ModalLayer takes
 * the handler and reports taps. The given strings are also kept as they came, so the getters
 * answer without asking the labels.
 */
#include "platform/ui/AlertController.h"

#include "platform/Console.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Window.h"
#include "platform/ui/UiStyle.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vantro {

namespace {

constexpr int kCardWidth = 270;

} // namespace

AlertController *AlertController::showAlert(const QString &title, const QString &message, const QStringList &buttons,
                                            Handler handler)
{
    // The alert belongs to no particular view, so it needs the main window; without one the
    // handler is dropped uncalled.
    Window *window = Window::main();
    if (!window) {
        qCWarning(lcConsole) << "no window for the alert" << title;
        return nullptr;
    }
    auto *alert = new AlertController(window->topLayer(), title, message, buttons, std::move(handler));
    alert->present();
    return alert;
}

AlertController::AlertController(QWidget *layer, const QString &title, const QString &message,
                                 const QStringList &buttons, Handler handler)
    : ModalLayer(layer, std::move(handler)), m_title(title), m_message(message), m_buttonTitles(buttons)
{
    setObjectName(QStringLiteral("AlertController"));

    QWidget *card = ModalLayer::card(this, QStringLiteral("alertCard"));
    card->setFixedWidth(kCardWidth);
    // Relies on card() installing a QVBoxLayout: the cast is unchecked, and plain QLayout has no
    // addLayout().
    auto *column = static_cast<QVBoxLayout *>(card->layout());

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(16, 20, 16, 20);
    texts->setSpacing(6);
    // An empty title or message gets no label at all, so it leaves neither a blank line nor extra
    // spacing.
    if (!title.isEmpty()) {
        auto *titleLabel = new QLabel(title, card);
        titleLabel->setObjectName(QStringLiteral("alertTitle"));
        titleLabel->setFont(Fonts::pixels(18, true));
        titleLabel->setAlignment(Qt::AlignCenter);
        titleLabel->setWordWrap(true);
        titleLabel->setStyleSheet(QStringLiteral("color: %1;").arg(UiStyle::current().text.name()));
        texts->addWidget(titleLabel);
    }
    if (!message.isEmpty()) {
        auto *messageLabel = new QLabel(message, card);
        messageLabel->setObjectName(QStringLiteral("alertMessage"));
        messageLabel->setFont(Fonts::pixels(15));
        messageLabel->setAlignment(Qt::AlignCenter);
        messageLabel->setWordWrap(true);
        messageLabel->setStyleSheet(QStringLiteral("color: %1;").arg(UiStyle::current().text.name()));
        texts->addWidget(messageLabel);
    }
    column->addLayout(texts);

    // Two buttons side by side, otherwise one under the other.
    const bool sideBySide = buttons.size() == 2;
    // Stays null unless there are exactly two buttons; the loop below uses it to choose between
    // row and column.
    QHBoxLayout *row = nullptr;
    if (sideBySide) {
        // One line above the whole row here; in the stacked form each button brings its own line.
        column->addWidget(hairline(card, Qt::Horizontal));
        row = new QHBoxLayout;
        row->setSpacing(0);
        column->addLayout(row);
    }
    // Buttons are added in the order given, because their indices are what the handler receives.
    // With an empty list the card ends after the texts.
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton *button =
            addButton(card, QStringLiteral("alertButton"), buttons.at(i), Fonts::pixels(18), 44, UiStyle::current().tint);
        if (row) {
            // Only the second button gets a vertical line before it, which places the line between
            // the two.
            if (i == 1)
                row->addWidget(hairline(card, Qt::Vertical));
            row->addWidget(button);
        } else {
            column->addWidget(hairline(card, Qt::Horizontal));
            column->addWidget(button);
        }
    }

    // This layout covers the whole layer. Equal stretches above and below keep the card centred
    // when the layer's size changes, and the alignment keeps it at its fixed width.
    auto *centre = new QVBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addStretch();
    centre->addWidget(card, 0, Qt::AlignHCenter);
    centre->addStretch();
}

} // namespace vantro
