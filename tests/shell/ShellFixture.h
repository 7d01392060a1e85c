#pragma once

#include "platform/NotificationCenter.h"
#include "platform/StoreLookup.h"
#include "support/FakeAppState.h"
#include "support/FakeMapClient.h"
#include "support/FakePushClient.h"
#include "support/LaunchedAppTest.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace vantro::test {

// What the shell asked of the platform, in order, into one shared list. Each entry
// says how far the launch had come when the call was made.
using CallLog = std::shared_ptr<QStringList>;
QString launchStage();     // "window=none|hidden|shown root=none|set"

class RecordingMapClient : public FakeMapClient {
public:
    explicit RecordingMapClient(CallLog log) : m_log(std::move(log))
    {
        connect(this, &MapClient::mapViewsPausedChanged, this,
                [this](bool paused) { *m_log << (paused ? "map.pause" : "map.resume"); });
    }
    std::unique_ptr<MapEngine> createEngine() override;

private:
    CallLog m_log;
};

class RecordingPushClient : public FakePushClient {
public:
    explicit RecordingPushClient(CallLog log) : m_log(std::move(log)) {}
    void registerForRemoteNotificationTypes(int types) override;
    void setupWithOption(const QVariantMap &launchOptions, const QString &appKey, const QString &channel,
                         bool apsForProduction, const QString &advertisingIdentifier) override;
    void clearAllLocalNotifications() override;
    void setRemoteNotificationHandler(RemoteNotificationHandler handler) override;
    void setDeviceTokenHandler(DeviceTokenHandler handler) override;

private:
    CallLog m_log;
};

class RecordingNotificationCenter : public NotificationCenter {
public:
    explicit RecordingNotificationCenter(CallLog log) : m_log(std::move(log)) {}
    void addObserver(const QObject *owner, const QString &name, Handler handler) override;

private:
    CallLog m_log;
};

class RecordingAppState : public FakeAppState {
public:
    explicit RecordingAppState(CallLog log) : m_log(std::move(log)) {}
    void setApplicationIconBadgeNumber(int number) override;

private:
    CallLog m_log;
};

// The store's lookup: it counts, and answers when the test says.
class HeldStoreLookup : public StoreLookup {
public:
    explicit HeldStoreLookup(CallLog log) : m_log(std::move(log)) {}
    void lookup(Completion completion) override;
    bool openStorePage() override { return false; }
    void answer(const QString &text);

    int lookups = 0;

private:
    CallLog m_log;
    Completion m_pending;
};

// The program as launched against the stand-in service, with fakes for everything
// the shell reaches that cannot run here, each call recorded into `calls`; a real
// note database; the payment wrappers' pending pairs write what they are told into
// `told`. The delegate is made by the test (launch()).
class ShellFixture : public LaunchedAppTest<> {
protected:
    void SetUp() override;

    // A delegate whose launch has finished.
    AppDelegate &launch(const QVariantMap &launchOptions = {});

    // A payload as the push client delivers it: "from" holds the JSON text.
    static QVariantMap payload(const QString &from);

    void listenToPayments();
    int bgNotes() const;       // "- bg -" notes so far

    CallLog calls = std::make_shared<QStringList>();
    std::shared_ptr<RecordingMapClient> map;
    std::shared_ptr<RecordingPushClient> push;
    std::shared_ptr<RecordingNotificationCenter> centre;
    std::shared_ptr<RecordingAppState> appState;
    std::shared_ptr<HeldStoreLookup> store;

    QStringList told;
    QList<QPair<QString, QVariantMap>> posted;     // the app's own notifications

private:
    QObject m_observer;
};

} // namespace vantro::test
