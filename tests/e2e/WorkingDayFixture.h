#pragma once

#include "StandInProgramTest.h"

#include "net/HttpUtil.h"
#include "orders/BaiduMapUtil.h"
#include "orders/MainCell.h"
#include "orders/MainVC.h"
#include "orders/NewOrderView.h"
#include "platform/AppSettings.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/linux/SsePushClient.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "sandbox/BookingService.h"
#include "sandbox/MapService.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "session/LocationManager.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "support/ConsoleCapture.h"
#include "support/LogFileReader.h"
#include "support/ManualClock.h"
#include "support/MemoryCredentialStore.h"
#include "support/MemoryPreferences.h"
#include "support/TestApp.h"
#include "ui/Button.h"
#include "ui/QTAlertView.h"
#include "ui/QTAlertViewUtil.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QJsonObject>
#include <QLabel>
#include <QObject>
#include <QTest>

#include <memory>

namespace vantro::test {

// A driver's working day with the program as it runs on this machine, against the
// stand-in's sample service, dispatch, push and map services in this process, with
// the real push client. The login is saved as the login screen leaves it; every launch
// logs in silently from it. A restart closes the program and launches it anew on the
// same preferences, credential store and service.
class WorkingDay : public StandInProgramTest {
protected:
    static constexpr const char *kMobile = "13800138000";     // the sample driver, 4 seats
    static constexpr const char *kPickUp = "郑州市金水区花园路与农业路交叉口";
    static constexpr const char *kDestination = "开封市龙亭区开封站";

    void SetUp() override
    {
        StandInProgramTest::SetUp();
        console = std::make_unique<ConsoleCapture>();
        ASSERT_NO_FATAL_FAILURE(startStandIn([this] {
            bookings.install(standIn);
            mapService.mount(standIn);
        }));
        AppSettings &settings = AppSettings::current();
        settings.ServerImageBaseURL = standIn.baseUrl() + QStringLiteral("img/");
        settings.PushAppKey = QStringLiteral("e2e-app-key");
        settings.MapServiceURL = standIn.baseUrl() + QStringLiteral("map/");

        installProgramServices();
        Platform::get().notifications->addObserver(&observer, QStringLiteral("kNoteReceOrder"),
                                                   [this](const QVariantMap &) { ++offersPosted; });

        prefs().setValue(QStringLiteral("Username"), QString::fromLatin1(kMobile));
        prefs().setValue(QStringLiteral("AutoLogin"), true);
        credentials().setPassword(QStringLiteral("123456"));
    }

    void TearDown() override
    {
        quit();
        StandInProgramTest::TearDown();
    }

    // Launches the program as a fresh process would start: nobody logged in, no
    // position known; waits until the silent login has handed this device's push
    // identifier to the service, so that the dispatch can reach it.
    void launch()
    {
        UserAction::instance().setUserLoginInfo(nullptr);
        UserAction::instance().setDriverInfo(nullptr);
        LocationManager::reset();
        BaiduMapUtil::resetInstance();
        installPushClient();
        ASSERT_TRUE(finishLaunching());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        settle();
        home = std::dynamic_pointer_cast<MainVC>(delegate->ncRoot()->viewControllers().front());
        ASSERT_TRUE(home);
        ASSERT_TRUE(waitUntil([&] {
            return UserAction::isLogin() && !client->registrationID().isEmpty() &&
                   sample.pushRegistrationOf(QString::fromLatin1(kMobile)) == client->registrationID();
        }));
    }

    // The program goes as a process ends: nothing of it answers any more.
    void quit()
    {
        home.reset();
        HttpUtil::abortAll();
        closeApp();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Platform::get().push.reset();
        client.reset();
        UserAction::instance().setUserLoginInfo(nullptr);
        LocationManager::reset();
    }

    void restart()
    {
        quit();
        launch();
    }

    QString token() const { return UserAction::currUser() ? UserAction::currUser()->token : QString(); }

    size_t requests(const char *path) const { return standIn.requestsTo(QString::fromLatin1(path)).size(); }

    // The map answers a position on the platform clock's next turn.
    bool waitForRequestsTurningTheClock(const char *path, size_t count)
    {
        return waitUntil([&] {
            clock().advance(0);
            return requests(path) >= count;
        });
    }

    QString boxText() const
    {
        const auto &util = QTAlertViewUtil::instance();
        return util.isShowing() && util.alertView() ? util.alertView()->lbMessage()->text() : QString();
    }

    void pressDone()
    {
        tap(QTAlertViewUtil::instance().alertView()->btnDone());
        ASSERT_TRUE(waitUntil([] { return !QTAlertViewUtil::instance().isShowing(); }));
    }

    QWidget *homeView(const char *name) const { return home->view()->findChild<QWidget *>(QString::fromLatin1(name)); }

    static QString text(const QWidget *view, const char *label)
    {
        const auto *found = view->findChild<QLabel *>(QString::fromLatin1(label));
        return found ? found->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(label));
    }

    // What the driver sees of the duty: the animation and the two side buttons.
    bool showsOnDuty() const
    {
        return home->ivCenter()->isAnimating() && homeView("ivLeft")->isVisible() && homeView("ivRight")->isVisible();
    }
    bool showsOffDuty() const
    {
        return !home->ivCenter()->isAnimating() && !homeView("ivLeft")->isVisible() &&
               !homeView("ivRight")->isVisible();
    }

    // Offers one booking through the dispatch; waits until its push reached the home screen.
    QString book(const QJsonObject &fields = {})
    {
        const int before = offersPosted;
        const sandbox::BookingService::Outcome outcome = bookings.book(fields);
        EXPECT_TRUE(outcome.ok()) << outcome.error.toStdString();
        EXPECT_EQ(outcome.drivers, 1);
        EXPECT_TRUE(waitUntil([&] { return offersPosted == before + 1; }));
        return outcome.bkId;
    }

    // The card on top of the home screen, shown.
    NewOrderView *topCard() const
    {
        for (auto it = home->maOrderViews.crbegin(); it != home->maOrderViews.crend(); ++it) {
            if (*it && (*it)->parentWidget() == home->view() && (*it)->isVisible())
                return *it;
        }
        return nullptr;
    }

    // The tap on the centre button, the position, the announcement and its report.
    void goOnDutyByTap()
    {
        const size_t finds = requests("dri/find.shtml");
        const size_t reports = requests("dri/repLoc.shtml");
        tap(homeView("ivCenter"));
        ASSERT_TRUE(waitForRequestsTurningTheClock("dri/repLoc.shtml", reports + 1));
        const auto find = standIn.requestsTo(QStringLiteral("dri/find.shtml"));
        ASSERT_EQ(find.size(), finds + 1);
        EXPECT_EQ(find.back().body, "radio=5000&seats=4&token=" + token().toUtf8() + "&x=34.7466&y=113.6253");
    }

    sandbox::BookingService bookings{sample, pushService};
    sandbox::MapService mapService;
    std::shared_ptr<MainVC> home;
    QObject observer;
    int offersPosted = 0;
};

} // namespace vantro::test
