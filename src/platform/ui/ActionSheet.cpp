#include "platform/ui/ActionSheet.h"

#include "platform/Console.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantro {

namespace {

constexpr int kMargin = 8;

QFont pixelFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QWidget *group(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("actionSheetGroup"));
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(QStringLiteral("#actionSheetGroup { background: rgb(255, 255, 255); border-radius: 12px; }"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return box;
}

QFrame *line(QWidget *parent)
{
    auto *separator = new QFrame(parent);
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("background: rgb(209, 209, 209); border: none;"));
    return separator;
}

} // namespace

ActionSheet *ActionSheet::showSheet(QWidget *inView, const QString &title, const QString &cancelTitle,
                                    const QStringList &otherTitles, Handler handler)
{
    Window *window = inView ? qobject_cast<Window *>(inView->window()) : nullptr;
    if (!window)
        window = Window::main();
    if (!window) {
        qCWarning(lcConsole) << "no window for the action sheet" << title;
        return nullptr;
    }
    auto *sheet = new ActionSheet(window->topLayer(), title, cancelTitle, otherTitles, std::move(handler));
    sheet->show();
    sheet->raise();
    sheet->setFocus();
    return sheet;
}

ActionSheet::ActionSheet(QWidget *layer, const QString &title, const QString &cancelTitle,
                         const QStringList &otherTitles, Handler handler)
    : QWidget(layer), m_hasCancel(!cancelTitle.isEmpty()), m_handler(std::move(handler))
{
    setObjectName(QStringLiteral("ActionSheet"));
    setGeometry(layer->rect());
    setFocusPolicy(Qt::StrongFocus);

    auto makeButton = [this](QWidget *parent, const QString &text, bool bold) {
        const int index = int(m_buttons.size());
        auto *button = new QPushButton(text, parent);
        button->setObjectName(QStringLiteral("actionSheetButton%1").arg(index));
        button->setFont(pixelFont(18, bold));
        button->setFixedHeight(kButtonHeight);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: rgb(0, 0, 0); }"
                                             "QPushButton:pressed { background: rgb(238, 237, 236); }"));
        connect(button, &QPushButton::clicked, this, [this, index] { buttonTapped(index); });
        m_buttons.push_back(button);
        return button;
    };

    m_panel = new QWidget(this);
    auto *panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(kMargin, 0, kMargin, kMargin);
    panel->setSpacing(kMargin);

    QWidget *cancelGroup = nullptr;
    if (m_hasCancel) {
        cancelGroup = group(m_panel);
        cancelGroup->layout()->addWidget(makeButton(cancelGroup, cancelTitle, true));
    }
    if (!title.isEmpty() || !otherTitles.isEmpty()) {
        QWidget *choices = group(m_panel);
        bool first = true;
        if (!title.isEmpty()) {
            auto *titleLabel = new QLabel(title, choices);
            titleLabel->setObjectName(QStringLiteral("actionSheetTitle"));
            titleLabel->setFont(pixelFont(12));
            titleLabel->setAlignment(Qt::AlignCenter);
            titleLabel->setWordWrap(true);
            titleLabel->setContentsMargins(16, 12, 16, 12);
            titleLabel->setStyleSheet(QStringLiteral("color: rgb(128, 128, 128);"));
            choices->layout()->addWidget(titleLabel);
            first = false;
        }
        for (const QString &text : otherTitles) {
            if (!first)
                choices->layout()->addWidget(line(choices));
            first = false;
            choices->layout()->addWidget(makeButton(choices, text, false));
        }
        panel->addWidget(choices);
    }
    if (cancelGroup)
        panel->addWidget(cancelGroup);

    const int height = m_panel->sizeHint().height();
    m_panel->setGeometry(0, layer->height() - height, layer->width(), height);
}

QString ActionSheet::buttonTitle(int index) const
{
    const QPushButton *b = button(index);
    return b ? b->text() : QString();
}

QPushButton *ActionSheet::button(int index) const
{
    return index >= 0 && size_t(index) < m_buttons.size() ? m_buttons[size_t(index)] : nullptr;
}

void ActionSheet::buttonTapped(int index)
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

void ActionSheet::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_hasCancel && !m_panel->geometry().contains(event->position().toPoint()))
        buttonTapped(cancelButtonIndex());
}

void ActionSheet::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 153));
}

} // namespace vantro
