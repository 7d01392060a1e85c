#pragma once

#include <QObject>

#include <memory>

class QEvent;
class QWidget;

namespace vantro {

// For the start-up benchmark: with VANTRO_BENCH_FIRST_FRAME=1 the program writes
// "first frame" to its standard output once its window has painted, then quits, before
// any of the work that waits for that frame runs.
class FirstFrameReport : public QObject {
public:
    static std::unique_ptr<FirstFrameReport> fromEnvironment();

    void watch(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    QWidget *m_window = nullptr;
    bool m_reported = false;
};

} // namespace vantro
