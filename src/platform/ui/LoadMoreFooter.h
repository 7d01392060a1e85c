#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QResizeEvent;

namespace vantro {

class ScrollView;

// The load-more control after a scroll view's content. It starts (refreshingStarted)
// when the driver taps it or scrolls on toward the end while it is fully in view, once
// per drag or wheel turn; it stays loading until endRefreshing(). In the no-more-data
// state it no longer starts until reset.
class LoadMoreFooter : public QWidget {
    Q_OBJECT

public:
    enum class State { Idle, Refreshing, NoMoreData };

    static constexpr int kHeight = 44;

    // Attaches itself to the scroll view, which owns it from then on.
    explicit LoadMoreFooter(ScrollView *scrollView);

    State state() const;
    bool isRefreshing() const;

    void beginRefreshing();
    void endRefreshing();
    void endRefreshingWithNoMoreData();
    void resetNoMoreData();

    QString stateText() const;
    QLabel *stateLabel() const;

Q_SIGNALS:
    void refreshingStarted();
    void stateChanged(vantro::LoadMoreFooter::State state);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ScrollView;

    void scrolledTowardEnd();   // by the driver, with the footer fully in view
    void tapped();

    void setState(State state);

    State m_state = State::Idle;
    QLabel *m_label = nullptr;
};

} // namespace vantro
