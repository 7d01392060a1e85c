#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

class QLabel;
class QPaintEvent;
class QResizeEvent;
class QTimer;

namespace vantro {

class ScrollView;

// The pull-down refresh control above a scroll view's content. Pulled far enough and let
// go, it starts refreshing (refreshingStarted) and stays in view until endRefreshing().
// Below its state it shows when a refresh last completed; that time is kept in the
// preferences under one key shared by every list.
class RefreshHeader : public QWidget {
    Q_OBJECT

public:
    enum class State { Idle, Pulling, Refreshing };

    static constexpr int kHeight = 54;

    // Attaches itself to the scroll view, which owns it from then on.
    explicit RefreshHeader(ScrollView *scrollView);

    State state() const;
    bool isRefreshing() const;

    // As if the driver had pulled: shows the refreshing state and emits refreshingStarted.
    void beginRefreshing();
    // Back to idle; ending a refresh that was running records its time.
    void endRefreshing();

    QString stateText() const;
    QString lastUpdatedText() const;
    QLabel *stateLabel() const;
    QLabel *lastUpdatedTimeLabel() const;

    static QString lastUpdatedKey();
    // "今天 HH:mm" on the same day, "MM-dd HH:mm" earlier in the year, else the full date.
    static QString formatLastUpdated(const QDateTime &time, const QDateTime &now);

Q_SIGNALS:
    void refreshingStarted();
    void stateChanged(vantro::RefreshHeader::State state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ScrollView;

    // How far the content is pulled below its resting place, while the driver drags.
    void pulledBy(int distance);
    // The driver let go; answers whether that started a refresh.
    bool released();

    void setState(State state);
    void updateTexts();
    ScrollView *scrollView() const;

    State m_state = State::Idle;
    QLabel *m_stateLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QTimer *m_spin = nullptr;
    int m_spinStep = 0;
};

} // namespace vantro
