#include "platform/ui/FirstFrame.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <memory>

using namespace vantro;
using vantro::test::waitUntil;

namespace {

// Counts the paints of a window's widgets and notes whether the work ran after the first.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintLog() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_window)
            ++paints;
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

TEST(FirstFrame, WorkWaitsForTheFirstPaintOfTheViewsWindow)
{
    QWidget window;
    window.resize(200, 200);
    // The view is made before it is put into its window, as a screen's is.
    auto *view = new QLabel(QStringLiteral("出车"));
    PaintLog log(&window);
    int paintsWhenRun = -1;
    FirstFrame::after(view, &window, [&] { paintsWhenRun = log.paints; });
    view->setParent(&window);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return paintsWhenRun >= 0; }));
    EXPECT_GT(paintsWhenRun, 0);

    // Once the window has painted, later work runs on the next turn.
    bool later = false;
    FirstFrame::after(view, &window, [&] { later = true; });
    EXPECT_FALSE(later);
    EXPECT_TRUE(waitUntil([&] { return later; }));
}

TEST(FirstFrame, WorkForAWindowNotShownOrAViewGoneRunsOnTheNextTurnAndGoesWithItsContext)
{
    QWidget hidden;
    bool ranHidden = false, ranGone = false, ranDropped = false;
    FirstFrame::after(&hidden, &hidden, [&] { ranHidden = true; });
    auto *gone = new QWidget;
    FirstFrame::after(gone, &hidden, [&] { ranGone = true; });
    delete gone;
    {
        QObject context;
        FirstFrame::after(&hidden, &context, [&] { ranDropped = true; });
    }
    EXPECT_FALSE(ranHidden);
    ASSERT_TRUE(waitUntil([&] { return ranHidden && ranGone; }));
    // A last turn for anything still queued.
    bool turned = false;
    QTimer::singleShot(0, [&] { turned = true; });
    ASSERT_TRUE(waitUntil([&] { return turned; }));
    EXPECT_FALSE(ranDropped);

    // A shown window's work whose context goes before the paint never runs.
    QWidget window;
    window.resize(100, 100);
    PaintLog log(&window);
    auto context = std::make_unique<QObject>();
    bool ranShown = false;
    FirstFrame::after(&window, context.get(), [&] { ranShown = true; });
    window.show();
    context.reset();
    ASSERT_TRUE(waitUntil([&] { return log.paints > 0; }));
    bool afterPaint = false;
    QTimer::singleShot(0, [&] { afterPaint = true; });
    ASSERT_TRUE(waitUntil([&] { return afterPaint; }));
    EXPECT_FALSE(ranShown);
}

TEST(FirstFrame, WorkOfNoWindowWaitsForTheShownWindowOrRunsOnTheNextTurnWhenNoneIsShown)
{
    bool ranWithNone = false;
    {
        QObject context;
        FirstFrame::afterShownWindow(&context, [&] { ranWithNone = true; });
        EXPECT_FALSE(ranWithNone);
        ASSERT_TRUE(waitUntil([&] { return ranWithNone; }));
    }

    // A window shown before the next turn, as the program's is at launch: the work waits
    // for its first paint.
    QWidget window;
    window.resize(200, 200);
    new QLabel(QStringLiteral("出车"), &window);
    PaintLog log(&window);
    int paintsWhenRun = -1;
    FirstFrame::afterShownWindow(&window, [&] { paintsWhenRun = log.paints; });
    window.show();
    ASSERT_TRUE(waitUntil([&] { return paintsWhenRun >= 0; }));
    EXPECT_GT(paintsWhenRun, 0);
}
