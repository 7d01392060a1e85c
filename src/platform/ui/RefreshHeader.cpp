/*
 * Draws the pull-down refresh control and runs its small state machine. The scroll view feeds pull
 * distances to pulledBy(), which moves between Idle and Pulling, and calls released() when the
 * gesture ends, which turns Pulling into Refreshing. beginRefreshing() enters that state from
 * code, and endRefreshing() leaves it. State changes go through setState(), which keeps the
 * spinner timer, the labels and the stateChanged signal in step, while the scroll view's refresh
 * inset holds the header in view during a refresh.
 */
#include "platform/ui/RefreshHeader.h"

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ScrollView.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTimer>

namespace vantro {

namespace {

const QColor kTextGrey(128, 128, 128);

QDateTime now()
{
    return Platform::get().clock->now();
}

QDateTime storedLastUpdated()
{
    return Platform::get().preferences->value(RefreshHeader::lastUpdatedKey()).toDateTime();
}

void storeLastUpdated(const QDateTime &time)
{
    Platform::get().preferences->setValue(RefreshHeader::lastUpdatedKey(), time);
}

} // namespace

RefreshHeader::RefreshHeader(ScrollView *scrollView)
    : QWidget(scrollView)
    , m_stateLabel(new QLabel(this))
    , m_timeLabel(new QLabel(this))
    , m_spin(new QTimer(this))
{
    setObjectName(QStringLiteral("refreshHeader"));
    m_stateLabel->setObjectName(QStringLiteral("stateLabel"));
    m_timeLabel->setObjectName(QStringLiteral("lastUpdatedTimeLabel"));
    for (QLabel *label : {m_stateLabel, m_timeLabel}) {
        label->setAlignment(Qt::AlignCenter);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, kTextGrey);
        label->setPalette(palette);
    }
    m_stateLabel->setFont(Fonts::pixels(15));
    m_timeLabel->setFont(Fonts::pixels(12));
    m_spin->setInterval(80);
    connect(m_spin, &QTimer::timeout, this, [this] {
        m_spinStep = (m_spinStep + 1) % 12;
        update();
    });
    updateTexts();
    scrollView->attachRefreshHeader(this);
}

RefreshHeader::State RefreshHeader::state() const
{
    return m_state;
}

bool RefreshHeader::isRefreshing() const
{
    return m_state == State::Refreshing;
}

void RefreshHeader::beginRefreshing()
{
    if (m_state == State::Refreshing)
        return;
    setState(State::Refreshing);
    ScrollView *view = scrollView();
    // The inset comes first: it lowers the minimum offset from 0 to -54, and setContentOffset()
    // clamps to that minimum, so the other order would leave the header out of sight.
    view->setRefreshInset(kHeight, false);
    view->setContentOffset(-kHeight, true);
    Q_EMIT refreshingStarted();
}

void RefreshHeader::endRefreshing()
{
    if (m_state != State::Refreshing)
        return;
    // Stored before the state changes, because setState() rereads the preference when it updates
    // the time label.
    storeLastUpdated(now());
    setState(State::Idle);
    scrollView()->setRefreshInset(0, true);
}

QString RefreshHeader::stateText() const
{
    switch (m_state) {
    case State::Idle:
        return QStringLiteral("下拉可以刷新");
    case State::Pulling:
        return QStringLiteral("松开立即刷新");
    case State::Refreshing:
        return QStringLiteral("正在刷新数据中...");
    }
    return {};
}

QString RefreshHeader::lastUpdatedText() const
{
    return formatLastUpdated(storedLastUpdated(), now());
}

QLabel *RefreshHeader::stateLabel() const
{
    return m_stateLabel;
}

QLabel *RefreshHeader::lastUpdatedTimeLabel() const
{
    return m_timeLabel;
}

QString RefreshHeader::lastUpdatedKey()
{
    return QStringLiteral("RefreshHeaderLastUpdatedTime");
}

QString RefreshHeader::formatLastUpdated(const QDateTime &time, const QDateTime &current)
{
    if (!time.isValid())
        return QStringLiteral("最后更新：无记录");
    // Both times are brought to local time before their dates are compared, so the day changes at
    // local midnight. A refresh on 31 December seen on 1 January gets the full date, since the
    // years differ.
    const QDateTime local = time.toLocalTime();
    const QDateTime today = current.toLocalTime();
    QString when;
    if (local.date() == today.date())
        when = QStringLiteral("今天 ") + local.toString(QStringLiteral("HH:mm"));
    else if (local.date().year() == today.date().year())
        when = local.toString(QStringLiteral("MM-dd HH:mm"));
    else
        when = local.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return QStringLiteral("最后更新：") + when;
}

void RefreshHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0 - 95.0, height() / 2.0);
    if (m_state == State::Refreshing) {
        // A spinner of twelve spokes, the brightest one turning.
        for (int i = 0; i < 12; ++i) {
            QColor spoke = kTextGrey;
            // At step 3, spoke 2 gets 11/11 and full opacity, spoke 1 gets 10/11, and spoke 3 gets
            // 0 and the faintest 0.25, so the tail fades behind the turn.
            spoke.setAlphaF(0.25 + 0.75 * ((i + 12 - m_spinStep) % 12) / 11.0);
            painter.save();
            painter.translate(centre);
            painter.rotate(i * 30.0);
            painter.setPen(QPen(spoke, 2.0, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(0, -5), QPointF(0, -9));
            painter.restore();
        }
        return;
    }
    // An arrow that points down while pulling and turns up once letting go would refresh.
    painter.translate(centre);
    if (m_state == State::Pulling)
        painter.rotate(180.0);
    painter.setPen(QPen(kTextGrey, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(QPointF(0, -12), QPointF(0, 12));
    QPainterPath head;
    head.moveTo(-6, 6);
    head.lineTo(0, 12);
    head.lineTo(6, 6);
    painter.drawPath(head);
}

void RefreshHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_stateLabel->setGeometry(0, 6, width(), half - 6);
    m_timeLabel->setGeometry(0, half, width(), half - 6);
}

// The distance is what shows after the rubber band, so a mouse drag from rest at the top has to
// travel 108 points to reach 54. Going back under 54 before letting go returns to Idle and
// cancels.
void RefreshHeader::pulledBy(int distance)
{
    if (m_state == State::Refreshing)
        return;
    if (m_state == State::Idle && distance >= kHeight)
        setState(State::Pulling);
    else if (m_state == State::Pulling && distance < kHeight)
        setState(State::Idle);
}

bool RefreshHeader::released()
{
    if (m_state != State::Pulling)
        return false;
    // The state and the inset are set before the signal, so a handler that calls endRefreshing()
    // at once finds a running refresh to end.
    setState(State::Refreshing);
    scrollView()->setRefreshInset(kHeight, true);
    Q_EMIT refreshingStarted();
    return true;
}

void RefreshHeader::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    if (state == State::Refreshing)
        m_spin->start();
    else
        m_spin->stop();
    updateTexts();
    update();
    Q_EMIT stateChanged(state);
}

// The time text is rebuilt only here, at construction and on state changes, so a refresh finished
// by another list shows up at this header's next change.
void RefreshHeader::updateTexts()
{
    m_stateLabel->setText(stateText());
    m_timeLabel->setText(lastUpdatedText());
}

// The cast relies on the parent being the scroll view given to the constructor; the header must
// not be moved to another kind of parent.
ScrollView *RefreshHeader::scrollView() const
{
    return static_cast<ScrollView *>(parentWidget());
}

} // namespace vantro
