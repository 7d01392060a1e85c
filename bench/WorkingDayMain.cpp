// vantro-working-day: the program side of the working-day memory benchmark. The
// program as it starts (ProgramLaunch, with this machine's services), against the
// stand-in that the benchmark runs at VANTRO_BENCH_STANDIN ("http://127.0.0.1:<port>/"),
// driven through one working day by taps on its window as a driver would: the login,
// on duty, a booking through the stand-in's admin path, the grab, the pick-up map,
// picked up, the trip map, the arrival, the ride ticket written to the VANTRO_CAMERA
// file and scanned, "收车", and the history. Then it writes "VmHWM <kB>" (the
// process's peak resident set, /proc/self/status) and exits 0; a step that does not
// come to pass writes "step failed: <step>" and exits 1.
#include "app/AppDelegate.h"
#include "app/ProgramLaunch.h"
#include "orders/MainVC.h"
#include "orders/MapMainVC.h"
#include "orders/OMClientListData.h"
#include "orders/OMOrderHistData.h"
#include "orders/OrderHistoryVC.h"
#include "orders/ResultVC.h"
#include "orders/ScanBarCodeVC.h"
#include "orders/TransportVC.h"
#include "platform/AppSettings.h"
#include "platform/Platform.h"
#include "platform/PushClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "sandbox/BookingCommand.h"
#include "sandbox/TicketCommand.h"
#include "session/LoginMainVC.h"
#include "session/UserAction.h"
#include "ui/Button.h"
#include "ui/QTAlertView.h"
#include "ui/QTAlertViewUtil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QUrl>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

using namespace vantro;

namespace {

constexpr int kStepTimeoutMs = 15000;

class Day {
public:
    explicit Day(AppDelegate &delegate) : m_delegate(delegate) {}

    // True when every step came to pass.
    bool run()
    {
        const QUrl standIn(qEnvironmentVariable("VANTRO_BENCH_STANDIN"));
        m_host = standIn.host().toStdString();
        m_port = standIn.port();
        m_ticketFile = qEnvironmentVariable("VANTRO_CAMERA").mid(5).toStdString();     // "file:<path>"
        if (m_ticketFile.empty())
            return failed("VANTRO_CAMERA=file:<path>");

        const auto main = std::dynamic_pointer_cast<MainVC>(nav()->viewControllers().front());
        if (!main || !settle())
            return failed("launch");
        m_home = main.get();

        // The login by hand (no saved one here), once the push client has its identifier.
        if (!waitFor([] { return !Platform::get().push->registrationID().isEmpty(); }))
            return failed("push registration");
        tap(homeView("ivCenter"));
        const auto login = shownTop<LoginMainVC>();
        if (!login)
            return failed("login screen");
        type(login->findChild<QLineEdit *>(QStringLiteral("tfAccount")), QStringLiteral("13800138000"));
        type(login->findChild<QLineEdit *>(QStringLiteral("tfPassword")), QStringLiteral("123456"));
        tap(login->findChild<QWidget *>(QStringLiteral("btnLogin")));
        if (!waitFor([this] { return UserAction::isLogin() && settled() && top() == m_home; }))
            return failed("login");

        // On duty, then a booking and its card.
        tap(homeView("ivCenter"));
        if (!waitFor([this] { return m_home->isCenterOn; }))
            return failed("on duty");
        std::ostringstream out, err;
        if (sandbox::BookingCommand::run({"book"}, m_host, m_port, out, err) != 0)
            return failed("book");
        QWidget *grab = nullptr;
        if (!waitFor([&] { return (grab = visibleChild("btnCatchOrder")) != nullptr; }))
            return failed("offer card");
        tap(grab);
        if (!waitFor([] { return boxShows(QStringLiteral("抢单成功")); }))
            return failed("grab");
        pressDone();
        if (!waitFor([this] { return m_home->tableView()->visibleCells().size() == 1; }))
            return failed("booking row");

        // The pick-up map with its route; picked up.
        tap(m_home->tableView()->visibleCells().at(0));
        const auto pickUp = shownTop<MapMainVC>();
        if (!pickUp || !pickUp->clientData || !waitFor([&] { return pickUp->annoDistance != nullptr; }))
            return failed("pick-up route");
        const std::string bkId = pickUp->clientData->bkId.toStdString();
        tap(pickUp->btnBottom());
        tap(pickUp->btnBottom());
        if (!waitFor([] { return boxShows(QStringLiteral("确定已经接到乘客?")); }))
            return failed("pick-up confirmation");
        pressDone();
        if (!waitFor([this] { return settled() && top() == m_home; }))
            return failed("picked up");

        // The trip map with its route; the arrival.
        tap(homeView("ivLeft"));
        const auto trip = shownTop<TransportVC>();
        if (!trip || !waitFor([&] { return trip->annoDistance != nullptr; }))
            return failed("trip route");
        tap(trip->btnBottom());
        if (!waitFor([] { return boxShows(QStringLiteral("到达目的地?")); }))
            return failed("arrival question");
        pressDone();
        const auto arrival = shownTop<ResultVC>();
        if (!arrival)
            return failed("arrival screen");

        // The ticket's picture before the file camera, scanned and redeemed.
        std::ostringstream ticketOut;
        if (sandbox::TicketCommand::run({"ticket", bkId, m_ticketFile}, m_host, m_port, ticketOut, err) != 0)
            return failed("ticket");
        tap(arrival->view()->findChild<QWidget *>(QStringLiteral("btnScan")));
        if (!waitFor([] { return boxShows(QStringLiteral("验票成功,扣费5元")); }))
            return failed("scan");
        pressDone();
        if (!waitFor([&] { return settled() && top() == arrival.get(); }))
            return failed("back from the scanner");

        // "收车": back home, off duty.
        tap(arrival->view()->findChild<QWidget *>(QStringLiteral("btnStop")));
        if (!waitFor([this] { return settled() && top() == m_home && !m_home->isCenterOn; }))
            return failed("off duty");

        // The history, pushed as the wallet will, with the day's booking.
        auto history = std::make_shared<OrderHistoryVC>();
        nav()->pushViewController(history, true);
        if (!waitFor([&] {
                return settled() && !history->tableView()->visibleCells().isEmpty() &&
                       history->ds.first()->bkId.toStdString() == bkId;
            }))
            return failed("history");
        return true;
    }

private:
    NavigationController *nav() const { return m_delegate.ncRoot().get(); }
    ViewController *top() const { return nav()->topViewController().get(); }
    Window *window() const { return m_delegate.window(); }

    bool settled() const { return !window()->isInTransition() && !nav()->isInTransition(); }
    bool settle() { return waitFor([this] { return settled(); }); }

    template <class Screen>
    std::shared_ptr<Screen> shownTop()
    {
        std::shared_ptr<Screen> screen;
        waitFor([&] { return settled() && (screen = std::dynamic_pointer_cast<Screen>(nav()->topViewController())); });
        return screen;
    }

    QWidget *homeView(const char *name) const
    {
        return m_home->view()->findChild<QWidget *>(QString::fromLatin1(name));
    }

    QWidget *visibleChild(const char *name) const
    {
        for (QWidget *found : m_home->view()->findChildren<QWidget *>(QString::fromLatin1(name))) {
            if (found->isVisible())
                return found;
        }
        return nullptr;
    }

    static bool boxShows(const QString &text)
    {
        const auto &util = QTAlertViewUtil::instance();
        return util.isShowing() && util.alertView() && util.alertView()->lbMessage()->text() == text;
    }

    void pressDone()
    {
        tap(QTAlertViewUtil::instance().alertView()->btnDone());
        waitFor([] { return !QTAlertViewUtil::instance().isShowing(); });
    }

    void tap(QWidget *widget)
    {
        if (!widget)
            return;
        QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, {},
                          widget->mapTo(window(), widget->rect().center()));
    }

    static void type(QLineEdit *edit, const QString &text)
    {
        if (!edit)
            return;
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    static bool waitFor(const std::function<bool()> &done)
    {
        QDeadlineTimer deadline(kStepTimeoutMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    static bool failed(const char *step)
    {
        std::fprintf(stdout, "step failed: %s\n", step);
        std::fflush(stdout);
        return false;
    }

    AppDelegate &m_delegate;
    MainVC *m_home = nullptr;
    std::string m_host;
    int m_port = 0;
    std::string m_ticketFile;
};

// The peak resident set in kB, or -1.
long peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    ProgramLaunch launch;
    launch.beforeLaunch = [] {
        const QString base = qEnvironmentVariable("VANTRO_BENCH_STANDIN");
        AppSettings &settings = AppSettings::current();
        settings.ServerBaseURL = base + QStringLiteral("api/");
        settings.ServerImageBaseURL = base + QStringLiteral("img/");
        settings.PushServiceURL = base + QStringLiteral("push/");
        settings.MapServiceURL = base + QStringLiteral("map/");
    };
    launch.run = [](AppDelegate &delegate) {
        if (!Day(delegate).run())
            return 1;
        std::fprintf(stdout, "VmHWM %ld\n", peakResidentKb());
        std::fflush(stdout);
        return 0;
    };
    return launch(argc, argv);
}
