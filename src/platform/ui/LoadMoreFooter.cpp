/*
 * Runs a three-state control whose label follows the state. A tap or a scroll toward the end
 * starts loading only from Idle, while beginRefreshing() called directly also starts from
 * NoMoreData. State changes after construction go through setState(), which updates the label
 * before it emits stateChanged.
 */
#include "platform/ui/LoadMoreFooter.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiStyle.h"

#include <QLabel>
#include <QResizeEvent>

namespace vantro {

LoadMoreFooter::LoadMoreFooter(ScrollView *scrollView)
    : QWidget(scrollView)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("loadMoreFooter"));
    m_label->setObjectName(QStringLiteral("stateLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFont(Fonts::pixels(15));
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, UiStyle::current().secondaryText);
    m_label->setPalette(palette);
    m_label->setText(stateText());
    // Comes last, so that the scroll view receives a footer whose label is already set up.
    scrollView->attachLoadMoreFooter(this);
}

LoadMoreFooter::State LoadMoreFooter::state() const
{
    return m_state;
}

bool LoadMoreFooter::isRefreshing() const
{
    return m_state == State::Refreshing;
}

void LoadMoreFooter::beginRefreshing()
{
    if (m_state == State::Refreshing)
        return;
    // The state changes before refreshingStarted goes out, so a slot that has its data at once can
    // call endRefreshing() right there and take effect.
    setState(State::Refreshing);
    Q_EMIT refreshingStarted();
}

void LoadMoreFooter::endRefreshing()
{
    // A late call after endRefreshingWithNoMoreData() must not bring the footer back to Idle; only
    // resetNoMoreData() does that.
    if (m_state == State::Refreshing)
        setState(State::Idle);
}

void LoadMoreFooter::endRefreshingWithNoMoreData()
{
    setState(State::NoMoreData);
}

void LoadMoreFooter::resetNoMoreData()
{
    if (m_state == State::NoMoreData)
        setState(State::Idle);
}

QString LoadMoreFooter::stateText() const
{
    switch (m_state) {
    case State::Idle:
        return QStringLiteral("点击或上拉加载更多");
    case State::Refreshing:
        return QStringLiteral("正在加载更多的数据...");
    case State::NoMoreData:
        return QStringLiteral("没有更多数据了");
    }
    return {};
}

QLabel *LoadMoreFooter::stateLabel() const
{
    return m_label;
}

void LoadMoreFooter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_label->setGeometry(rect());
}

void LoadMoreFooter::scrolledTowardEnd()
{
    if (m_state == State::Idle)
        beginRefreshing();
}

void LoadMoreFooter::tapped()
{
    if (m_state == State::Idle)
        beginRefreshing();
}

void LoadMoreFooter::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    m_label->setText(stateText());
    Q_EMIT stateChanged(state);
}

} // namespace vantro
