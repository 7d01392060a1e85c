/*
 * Sets up the launched program for the home screen tests, with fakes for the app state and the map
 * and scripted replies from the service. SetUp() has to finish before launch(), which builds the
 * screen and fills home; the helpers that read the rows or the stack work only after that.
 * requests() counts what has reached the service, and the waiting helpers turn the event loop
 * until such a count or a new list is there.
 */
#pragma once

#include "orders/MainVC.h"
#include "orders/OMClientList.h"
#include "orders/OMClientListData.h"
#include "orders/OMPushOrder.h"
#include "platform/AppSettings.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/Images.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "sandbox/StandIn.h"
#include "session/LocationManager.h"
#include "session/UserAction.h"
#include "support/FakeAppState.h"
#include "support/FakeMapClient.h"
#include "support/FakePushClient.h"
#include "support/LaunchedAppTest.h"
#include "support/ManualClock.h"
#include "support/MemoryCredentialStore.h"
#include "support/MemoryPreferences.h"
#include "ui/Button.h"
#include "ui/QTAlertView.h"
#include "ui/QTAlertViewUtil.h"

#include <QLabel>
#include <QTest>

#include <memory>
#include <vector>

namespace vantro::test {

// The program as launched against the in-process stand-in with scripted replies: by
// default no banner and no current bookings. A test scripts what it needs first, then
// launch()es.
class HomeScreen : public LaunchedAppTest<> {
protected:
    void SetUp() override
    {
        LaunchedAppTest::SetUp();
        installServices();
        appState = std::make_shared<FakeAppState>();
        map = std::make_shared<FakeMapClient>();
        // The fakes are put in place before anything is launched, and the members keep them at
        // hand so that a test can change or read them while the program runs.
        Platform::get().appState = appState;
        Platform::get().map = map;
        AppSettings::current().ServerImageBaseURL = service().baseUrl();
        service().reply("sys/getAd.shtml", sandbox::Reply::json(R"({"success":false})"));
        service().reply("dri/unComplete.shtml", sandbox::Reply::json(R"({"success":true,"count":0,"data":[]})"));
    }

    void launch()
    {
        ASSERT_TRUE(finishLaunching());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        settle();
        // The home screen is the root of the navigation stack. After closeApp() a new launch() is
        // needed to point home at the new screen.
        home = std::dynamic_pointer_cast<MainVC>(delegate->ncRoot()->viewControllers().front());
        ASSERT_TRUE(home);
        layoutIfNeeded(home->view());
    }

    void saveLogin(const QString &mobile = QStringLiteral("13800138000"), const QString &password = QStringLiteral("123456"),
                   bool autoLogin = true)
    {
        // Number and flag go to the preferences, the password to the credential store. Call this
        // before launch(), as the silent login starts from there.
        prefs().setValue("Username", mobile);
        prefs().setValue("AutoLogin", autoLogin);
        credentials().setPassword(password);
    }

    size_t requests(const char *path) const { return service().requestsTo(QString::fromLatin1(path)).size(); }

    bool waitForRequests(const char *path, size_t count)
    {
        // Satisfied by more than count as well. A test that allows no further request has to check
        // the exact number itself.
        return waitUntil([&] { return requests(path) >= count; });
    }

    // Scripts the current bookings and reloads; waits until the reply was applied.
    void loadRows(const QByteArray &json)
    {
        service().reply("dri/unComplete.shtml", sandbox::Reply::json(json));
        // Keeping the old list alive also keeps its address taken, so the new list always compares
        // as different. The JSON must be a successful reply: a refused one leaves the list in
        // place and the wait fails.
        const auto before = home->clientInfo;
        home->loadLatestOrders();
        ASSERT_TRUE(waitUntil([&] { return home->clientInfo != before; }));
        layoutIfNeeded(home->view());
    }

    // One row of "dri/unComplete.shtml".
    static QByteArray row(const char *bkId, const char *name = "张先生")
    {
        return QByteArray(R"({"bkId":")") + bkId + R"(","usrName":")" + name +
               R"(","mobile":"13900000001","fromAddr":"郑州东站","toAddr":"开封","goTime":"20240115093000","num":2})";
    }

    static QByteArray rows(std::initializer_list<QByteArray> items, int count = -1)
    {
        // A negative count stands for the number of items, so two rows give 2. rows({}, 1) gives a
        // count of 1 with empty data.
        QByteArray json = R"({"success":true,"count":)" + QByteArray::number(count < 0 ? int(items.size()) : count) +
                          R"(,"data":[)";
        bool first = true;
        for (const QByteArray &item : items) {
            if (!first)
                json += ",";
            json += item;
            first = false;
        }
        return json + "]}";
    }

    QString boxText() const
    {
        const auto &util = QTAlertViewUtil::instance();
        // Without a box the result is a null string, which QString compares as equal to "", so
        // tests can expect "" for no box.
        return util.isShowing() && util.alertView() ? util.alertView()->lbMessage()->text() : QString();
    }

    // Needs a box on screen, since the alert view is used without a check.
    void pressDone() { tap(QTAlertViewUtil::instance().alertView()->btnDone()); }

    std::shared_ptr<ViewController> top() const { return delegate->ncRoot()->topViewController(); }

    std::shared_ptr<FakeAppState> appState;
    std::shared_ptr<FakeMapClient> map;
    std::shared_ptr<MainVC> home;
};

} // namespace vantro::test
