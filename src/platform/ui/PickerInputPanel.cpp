/*
 * Keeps two stacked views in one widget and moves it between the host's bottom edge and a place
 * just below it. m_presented holds the wanted state, while the widget stays visible until a slide
 * down has ended. present and dismiss stop the running slide and start from the current position,
 * so a change of mind midway does not jump.
 */
#include "platform/ui/PickerInputPanel.h"

#include "platform/ui/ViewControllerTransition.h"

#include <QEasingCurve>
#include <QEvent>
#include <QPropertyAnimation>

namespace vantro {

namespace {

int heightOf(const QWidget *view)
{
    // isHidden is true only for a view hidden itself, so one in a panel not yet shown still has
    // its height.
    if (!view || view->isHidden())
        return 0;
    return view->height() > 0 ? view->height() : view->sizeHint().height();
}

} // namespace

PickerInputPanel::PickerInputPanel(QWidget *parent)
    : QWidget(parent)
    , m_slide(new QPropertyAnimation(this, "pos", this))
{
    setObjectName(QStringLiteral("inputPanel"));
    m_slide->setDuration(250);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    // Runs after slides in both directions, so the wanted state decides. A slide stopped midway
    // does not emit finished.
    connect(m_slide, &QPropertyAnimation::finished, this, [this] {
        if (!m_presented)
            hide();
    });
    hide();
}

PickerInputPanel::~PickerInputPanel() = default;

void PickerInputPanel::setAccessoryView(QWidget *view)
{
    // One view may serve two fields' panels in turn: given again, it comes back here.
    if (m_accessory == view && (!view || view->parentWidget() == this))
        return;
    // Deletion waits for the event loop, so a slot of the old view may be what replaces it.
    if (m_accessory && m_accessory != view)
        m_accessory->deleteLater();
    m_accessory = view;
    if (view) {
        // setParent hides a widget, so the view must be shown again.
        view->setParent(this);
        view->show();
    }
    layoutViews();
}

QWidget *PickerInputPanel::accessoryView() const
{
    return m_accessory;
}

void PickerInputPanel::setInputView(QWidget *view)
{
    // One view may serve two fields' panels in turn: given again, it comes back here.
    if (m_input == view && (!view || view->parentWidget() == this))
        return;
    if (m_input && m_input != view)
        m_input->deleteLater();
    m_input = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    layoutViews();
}

QWidget *PickerInputPanel::inputView() const
{
    return m_input;
}

void PickerInputPanel::present(QWidget *host, bool animated)
{
    if (!host)
        host = parentWidget();
    if (!host)
        return;
    // The filter moves along with the panel, so that just the current host's resizes are followed.
    if (m_host != host) {
        if (m_host)
            m_host->removeEventFilter(this);
        m_host = host;
        setParent(host);
        host->installEventFilter(this);   // follows the host's size
    }
    m_presented = true;
    layoutViews();
    // A hidden panel starts below the edge; one still sliding down turns back from where it is. In
    // a host 667 high, a panel of 260 goes from y 667 to 407.
    if (!isVisible())
        move(0, host->height());
    show();
    raise();
    m_slide->stop();
    if (animated && ViewControllerTransition::animationsEnabled() && host->isVisible()) {
        m_slide->setStartValue(pos());
        m_slide->setEndValue(QPoint(0, host->height() - panelHeight()));
        m_slide->start();
    } else {
        placeInHost(true);
    }
}

void PickerInputPanel::dismiss(bool animated)
{
    if (!m_presented)
        return;
    // Must change before the slide, whose end hides the panel only when this is false.
    m_presented = false;
    m_slide->stop();
    if (animated && ViewControllerTransition::animationsEnabled() && isVisible() && m_host) {
        m_slide->setStartValue(pos());
        m_slide->setEndValue(QPoint(0, m_host->height()));
        m_slide->start();
    } else {
        hide();
    }
    // Emitted once per dismissal, as the slide down starts; the panel may still be in view.
    Q_EMIT dismissed();
}

bool PickerInputPanel::isPresented() const
{
    return m_presented;
}

QWidget *PickerInputPanel::hostFor(const QWidget *view)
{
    if (!view)
        return nullptr;
    QWidget *top = view->window();
    // Walks outwards from the parent and takes the first match. In a 375 by 667 window, a
    // full-width view at y 64 with height 603 fits; with height 500 it is passed over. The window
    // is the last resort.
    for (QWidget *w = view->parentWidget(); w && w != top; w = w->parentWidget()) {
        const QPoint origin = w->mapTo(top, QPoint(0, 0));
        if (origin.x() <= 0 && origin.x() + w->width() >= top->width() && origin.y() + w->height() >= top->height())
            return w;
    }
    return top;
}

bool PickerInputPanel::eventFilter(QObject *watched, QEvent *event)
{
    // While a slide runs it owns the position, so a resize moves only a panel at rest.
    if (watched == m_host && event->type() == QEvent::Resize && m_presented
        && m_slide->state() != QAbstractAnimation::Running)
        placeInHost(true);
    return QWidget::eventFilter(watched, event);
}

int PickerInputPanel::panelHeight() const
{
    return heightOf(m_accessory) + heightOf(m_input);
}

void PickerInputPanel::layoutViews()
{
    const int width = m_host ? m_host->width() : (parentWidget() ? parentWidget()->width() : this->width());
    const int accessory = heightOf(m_accessory);
    const int input = heightOf(m_input);
    // An accessory of 44 over an input of 216 makes a panel of 260, with the input at y 44.
    resize(width, accessory + input);
    if (m_accessory)
        m_accessory->setGeometry(0, 0, width, accessory);
    if (m_input)
        m_input->setGeometry(0, accessory, width, input);
}

void PickerInputPanel::placeInHost(bool up)
{
    if (!m_host)
        return;
    layoutViews();
    move(0, up ? m_host->height() - panelHeight() : m_host->height());
}

} // namespace vantro
