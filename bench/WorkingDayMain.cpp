// vantro-working-day: the program side of the working-day memory benchmark. The
// program as it starts (ProgramLaunch, with this machine's services, and nothing else:
// neither the stand-in's library nor Qt Test), against the stand-in that the benchmark
// runs at VANTRO_BENCH_STANDIN ("http://127.0.0.1:<port>/"), driven through one working
// day by taps on its window as a driver would: the login, on duty, a booking, the grab,
// the pick-up map, picked up, the trip map, the arrival, the ride ticket scanned from
// the VANTRO_CAMERA file, "收车", and the history. What the service's side must do it
// asks of the benchmark on its output: "book" (a booking offered to the drivers on duty)
// and "ticket <bkId>" (the booking's ticket written to the camera's file). Then it
// writes "VmHWM <kB>" (the process's peak resident set, /proc/self/status), a line
// "mapping <kB> <name>" for each of the largest resident mappings by name, and exits 0;
// a step that does not come to pass writes "step failed: <step>" and exits 1.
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
#include "session/LoginMainVC.h"
#include "session/UserAction.h"
#include "ui/Button.h"
#include "ui/QTAlertView.h"
#include "ui/QTAlertViewUtil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>
#include <vector>
#include <functional>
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
        m_ticketFile = qEnvironmentVariable("VANTRO_CAMERA").mid(5);     // "file:<path>"
        if (m_ticketFile.isEmpty())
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
        ask("book");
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
        ask("ticket " + bkId);
        if (!waitFor([this] { return QFileInfo(m_ticketFile).size() > 0; }))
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

    static void ask(const std::string &what)
    {
        std::fprintf(stdout, "%s\n", what.c_str());
        std::fflush(stdout);
    }

    // A press and a release at the widget's centre, to whatever of the window lies
    // there, which passes them on to its parents as a touch would.
    void tap(QWidget *widget)
    {
        if (!widget)
            return;
        const QPoint at = widget->mapTo(window(), widget->rect().center());
        QWidget *target = window()->childAt(at);
        if (!target)
            target = window();
        const QPointF local = target->mapFrom(window(), at);
        const QPointF global = window()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(target, &release);
    }

    static void type(QLineEdit *edit, const QString &text)
    {
        if (!edit)
            return;
        edit->clear();
        edit->setFocus();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &release);
        }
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
    QString m_ticketFile;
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

// The resident kB of each mapped file (or kind of mapping), largest first.
std::vector<std::pair<long, QString>> residentByMapping()
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, long> rss;
    QString name;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        if (line.startsWith("Rss:")) {
            rss[name] += line.mid(4).trimmed().split(' ').value(0).toLong();
            continue;
        }
        // A mapping's own line: "start-end perms offset dev inode [name]".
        const qsizetype dash = line.indexOf('-');
        bool hex = dash > 0;
        for (qsizetype i = 0; hex && i < dash; ++i)
            hex = std::isxdigit(static_cast<unsigned char>(line.at(i)));
        if (hex) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            name = fields.size() > 5 ? QString::fromUtf8(fields.mid(5).join(' ')) : QStringLiteral("[anonymous]");
        }
    }
    std::vector<std::pair<long, QString>> out;
    for (auto it = rss.cbegin(); it != rss.cend(); ++it)
        out.emplace_back(it.value(), it.key());
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    return out;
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
        const auto mappings = residentByMapping();
        for (size_t i = 0; i < std::min<size_t>(mappings.size(), 25); ++i)
            std::fprintf(stdout, "mapping %ld %s\n", mappings[i].first, qPrintable(mappings[i].second));
        std::fflush(stdout);
        return 0;
    };
    return launch(argc, argv);
}
