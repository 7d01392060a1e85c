/*
 * Builds a sheet of buttons by hand at the bottom edge of a window's top layer. showSheet() finds
 * the window, constructs the sheet and presents it; the constructor makes the cards and buttons,
 * and ModalLayer supplies the button list and the handling of taps. A press outside the panel is
 * turned into a tap on the cancel button, so both take the same path to the handler.
 */
#include "platform/ui/ActionSheet.h"

#include "platform/Console.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Window.h"
#include "platform/ui/UiStyle.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantro {

namespace {

constexpr int kMargin = 8;

} // namespace

ActionSheet *ActionSheet::showSheet(QWidget *inView, const QString &title, const QString &cancelTitle,
                                    const QStringList &otherTitles, Handler handler)
{
    // Without a window nothing is built, and the handler is dropped without being called.
    Window *window = windowFor(inView);
    if (!window) {
        qCWarning(lcConsole) << "no window for the action sheet" << title;
        return nullptr;
    }
    auto *sheet = new ActionSheet(window->topLayer(), title, cancelTitle, otherTitles, std::move(handler));
    sheet->present();
    return sheet;
}

ActionSheet::ActionSheet(QWidget *layer, const QString &title, const QString &cancelTitle,
                         const QStringList &otherTitles, Handler handler)
    : ModalLayer(layer, std::move(handler)), m_hasCancel(!cancelTitle.isEmpty())
{
    setObjectName(QStringLiteral("ActionSheet"));

    auto makeButton = [this](QWidget *parent, const QString &text, bool bold) {
        return addButton(parent, QStringLiteral("actionSheetButton"), text, Fonts::pixels(18, bold), kButtonHeight,
                         UiStyle::current().text);
    };

    m_panel = new QWidget(this);
    auto *panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(kMargin, 0, kMargin, kMargin);
    panel->setSpacing(kMargin);

    QWidget *cancelGroup = nullptr;
    // Made before the other buttons so that it takes index 0, as cancelButtonIndex() promises, but
    // added to the panel last so that it lies at the bottom.
    if (m_hasCancel) {
        cancelGroup = card(m_panel, QStringLiteral("actionSheetGroup"));
        cancelGroup->layout()->addWidget(makeButton(cancelGroup, cancelTitle, true));
    }
    // With neither a title nor choices, no empty card is shown above the cancel button.
    if (!title.isEmpty() || !otherTitles.isEmpty()) {
        QWidget *choices = card(m_panel, QStringLiteral("actionSheetGroup"));
        bool first = true;
        if (!title.isEmpty()) {
            auto *titleLabel = new QLabel(title, choices);
            titleLabel->setObjectName(QStringLiteral("actionSheetTitle"));
            titleLabel->setFont(Fonts::pixels(12));
            titleLabel->setAlignment(Qt::AlignCenter);
            titleLabel->setWordWrap(true);
            titleLabel->setContentsMargins(16, 12, 16, 12);
            titleLabel->setStyleSheet(QStringLiteral("color: %1;").arg(UiStyle::current().secondaryText.name()));
            choices->layout()->addWidget(titleLabel);
            // The title counts as the first entry, so a line also divides it from the first
            // choice; without a title the first choice has no line above it.
            first = false;
        }
        for (const QString &text : otherTitles) {
            if (!first)
                choices->layout()->addWidget(hairline(choices, Qt::Horizontal));
            first = false;
            choices->layout()->addWidget(makeButton(choices, text, false));
        }
        panel->addWidget(choices);
    }
    if (cancelGroup)
        panel->addWidget(cancelGroup);

    // Measured only after all cards are in the layout. In a layer 600 high, a panel of 180 starts
    // at 420 and ends at the bottom edge. The geometry is set once, from the layer's size at this
    // moment.
    const int height = m_panel->sizeHint().height();
    m_panel->setGeometry(0, layer->height() - height, layer->width(), height);
}

QString ActionSheet::buttonTitle(int index) const
{
    const QPushButton *b = button(index);
    return b ? b->text() : QString();
}

void ActionSheet::mousePressEvent(QMouseEvent *event)
{
    // Accepted even when nothing follows, so that the press does not travel on to the widgets
    // beneath the sheet.
    event->accept();
    if (m_hasCancel && !m_panel->geometry().contains(event->position().toPoint()))
        buttonTapped(cancelButtonIndex());
}

} // namespace vantro
