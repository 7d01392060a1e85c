/*
 * Runs the inhibitor against a fake screen saver on a real D-Bus session bus and checks that the
 * request goes out after the window's first paint, is released with the cookie it was given, and
 * is not sent at all if withdrawn before that paint. The fake logs the calls it gets, and an event
 * filter copies that log at the moment of the first paint, which fixes the order of the two. The
 * enabled test starts a private bus and runs the two disabled ones on it in a child process.
 */
#include "platform/linux/ScreenSaverInhibitor.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEvent>
#include <QLabel>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <string>

using vantro::ScreenSaverInhibitor;
using vantro::test::waitUntil;

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");

// The desktop's screen saver on the tests' private session bus: notes each call.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QStringList calls;

public Q_SLOTS:
    uint Inhibit(const QString &application, const QString &reason)
    {
        calls << QStringLiteral("Inhibit %1: %2").arg(application, reason);
        // A fixed cookie, so the test can follow it from this reply through cookie() to the later
        // UnInhibit call.
        return 42;
    }
    void UnInhibit(uint cookie) { calls << QStringLiteral("UnInhibit %1").arg(cookie); }
};

std::string said(const QStringList &calls)
{
    return calls.join(QStringLiteral("; ")).toStdString();
}

// Notes what the fake had been asked when the window first painted.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget *window, const FakeScreenSaver &fake) : m_window(window), m_fake(fake)
    {
        // A filter on the application object sees an event before the widget it is meant for, so
        // the copy is taken before any painting is done.
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    std::optional<QStringList> callsAtFirstPaint;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Counts a paint of the window or of any widget inside it, and just the first, since the
        // optional is filled once.
        if (!callsAtFirstPaint && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_window)
            callsAtFirstPaint = m_fake.calls;
        // Lets the event go on: the filter watches and must not swallow the paint.
        return false;
    }

private:
    QWidget *m_window;
    const FakeScreenSaver &m_fake;
};

class ScreenSaverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            GTEST_SKIP() << "no session bus";
        // The object is registered before the name is claimed, so whoever finds the name on the
        // bus finds the object behind it too.
        ASSERT_TRUE(bus.registerObject(kPath, &fake, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(bus.registerService(kService));
    }
    void TearDown() override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(kService);
        bus.unregisterObject(kPath);
    }

    FakeScreenSaver fake;
};

} // namespace

// The tests below own the screen saver's name on their bus, which other tests' processes
// on the shared session bus would see and call: they run in a child on a bus of its own.
TEST(ScreenSaver, TheInhibitionWaitsForTheFirstFrame)
{
    QProcess child;
    // With both channels merged, a failure message below shows the child's errors as well as its
    // test report.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("dbus-run-session"),
                {QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                 QStringLiteral("--gtest_filter=ScreenSaverTest.DISABLED_*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // Exit code 0 is not enough: the child would also return it if the tests were skipped for want
    // of a bus, or if the filter matched none. The count has to follow the number of disabled
    // tests in the fixture.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 2 tests"))) << output.toStdString();
}

TEST_F(ScreenSaverTest, DISABLED_TheInhibitionGoesOnceTheWindowHasPaintedAndIsReleasedWithItsCookie)
{
    QWidget window;
    window.resize(375, 667);
    new QLabel(QStringLiteral("出车"), &window);
    FirstPaint paint(&window, fake);
    ScreenSaverInhibitor inhibitor;
    window.show();
    inhibitor.setInhibited(true);
    // The window has to be painted and the bus has to answer, and both need the event loop, which
    // waitUntil keeps running.
    ASSERT_TRUE(waitUntil([&] { return inhibitor.cookie().has_value(); }));
    ASSERT_TRUE(paint.callsAtFirstPaint);
    EXPECT_EQ(said(*paint.callsAtFirstPaint), "");
    EXPECT_EQ(*inhibitor.cookie(), 42u);

    inhibitor.setInhibited(false);
    // The release travels over the bus as well, so the fake sees it some time after
    // setInhibited(false) returns.
    ASSERT_TRUE(waitUntil([&] { return fake.calls.size() == 2; }));
    EXPECT_EQ(said(fake.calls),
              QStringLiteral("Inhibit %1: The home screen is shown; UnInhibit 42").arg(qApp->applicationName()).toStdString());
}

TEST_F(ScreenSaverTest, DISABLED_AnInhibitionTakenBackBeforeTheFirstFrameNeverReachesTheBus)
{
    QWidget window;
    window.resize(375, 667);
    FirstPaint paint(&window, fake);
    ScreenSaverInhibitor inhibitor;
    window.show();
    inhibitor.setInhibited(true);
    // No events are processed between the two calls, so the window cannot have painted in between.
    inhibitor.setInhibited(false);
    ASSERT_TRUE(waitUntil([&] { return paint.callsAtFirstPaint.has_value(); }));
    // A round trip to the bus after the frame: anything sent before would be in by then.
    ASSERT_TRUE(QDBusConnection::sessionBus().interface()->isServiceRegistered(kService).value());
    ASSERT_TRUE(waitUntil([&] { return !inhibitor.isInhibited(); }));
    EXPECT_EQ(said(fake.calls), "");
    EXPECT_FALSE(inhibitor.cookie());
}

#include "ScreenSaverInhibitorTest.moc"
