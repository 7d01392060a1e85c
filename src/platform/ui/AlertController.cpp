#include "platform/ui/AlertController.h"

#include "platform/Console.h"
#include "platform/ui/Window.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace vantro {

namespace {

constexpr int kCardWidth = 270;

QFont pixelFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFrame *separator(QWidget *parent, Qt::Orientation orientation)
{
    auto *line = new QFrame(parent);
    line->setStyleSheet(QStringLiteral("background: rgb(209, 209, 209); border: none;"));
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    return line;
}

} // namespace

AlertController *AlertController::showAlert(const QString &title, const QString &message, const QStringList &buttons,
                                            Handler handler)
{
    Window *window = Window::main();
    if (!window) {
        qCWarning(lcConsole) << "no window for the alert" << title;
        return nullptr;
    }
    auto *alert = new AlertController(window->topLayer(), title, message, buttons, std::move(handler));
    alert->show();
    alert->raise();
    alert->setFocus();
    return alert;
}

AlertController::AlertController(QWidget *layer, const QString &title, const QString &message,
                                 const QStringList &buttons, Handler handler)
    : QWidget(layer), m_title(title), m_message(message), m_buttonTitles(buttons), m_handler(std::move(handler))
{
    setObjectName(QStringLiteral("AlertController"));
    setGeometry(layer->rect());
    setFocusPolicy(Qt::StrongFocus);

    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("alertCard"));
    card->setAttribute(Qt::WA_StyledBackground, true);
    card->setStyleSheet(QStringLiteral("#alertCard { background: rgb(255, 255, 255); border-radius: 12px; }"));
    card->setFixedWidth(kCardWidth);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(16, 20, 16, 20);
    texts->setSpacing(6);
    if (!title.isEmpty()) {
        auto *titleLabel = new QLabel(title, card);
        titleLabel->setObjectName(QStringLiteral("alertTitle"));
        titleLabel->setFont(pixelFont(18, true));
        titleLabel->setAlignment(Qt::AlignCenter);
        titleLabel->setWordWrap(true);
        titleLabel->setStyleSheet(QStringLiteral("color: rgb(0, 0, 0);"));
        texts->addWidget(titleLabel);
    }
    if (!message.isEmpty()) {
        auto *messageLabel = new QLabel(message, card);
        messageLabel->setObjectName(QStringLiteral("alertMessage"));
        messageLabel->setFont(pixelFont(15));
        messageLabel->setAlignment(Qt::AlignCenter);
        messageLabel->setWordWrap(true);
        messageLabel->setStyleSheet(QStringLiteral("color: rgb(0, 0, 0);"));
        texts->addWidget(messageLabel);
    }
    column->addLayout(texts);

    // Two buttons side by side, otherwise one under the other.
    const bool sideBySide = buttons.size() == 2;
    QHBoxLayout *row = nullptr;
    if (sideBySide) {
        column->addWidget(separator(card, Qt::Horizontal));
        row = new QHBoxLayout;
        row->setSpacing(0);
        column->addLayout(row);
    }
    for (int i = 0; i < buttons.size(); ++i) {
        auto *button = new QPushButton(buttons.at(i), card);
        button->setObjectName(QStringLiteral("alertButton%1").arg(i));
        button->setFont(pixelFont(18));
        button->setFixedHeight(44);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: rgb(45, 193, 165); }"
                                             "QPushButton:pressed { background: rgb(238, 237, 236); }"));
        connect(button, &QPushButton::clicked, this, [this, i] { buttonTapped(i); });
        m_buttons.push_back(button);
        if (row) {
            if (i == 1)
                row->addWidget(separator(card, Qt::Vertical));
            row->addWidget(button);
        } else {
            column->addWidget(separator(card, Qt::Horizontal));
            column->addWidget(button);
        }
    }

    auto *centre = new QVBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addStretch();
    centre->addWidget(card, 0, Qt::AlignHCenter);
    centre->addStretch();
}

QPushButton *AlertController::button(int index) const
{
    return index >= 0 && size_t(index) < m_buttons.size() ? m_buttons[size_t(index)] : nullptr;
}

void AlertController::buttonTapped(int index)
{
    if (m_done)
        return;
    m_done = true;
    const Handler handler = std::move(m_handler);
    hide();             // gone from the top layer before the handler runs
    deleteLater();
    if (handler)
        handler(index);
}

void AlertController::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 153));
}

} // namespace vantro
