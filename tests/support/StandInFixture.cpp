/*
 * Layers a running service and a session over the platform fakes. SetUp() builds from the base
 * upwards and TearDown() goes back down, so requests end before their service and the fakes leave
 * last. The session sits in the UserAction singleton, hence the clearing on both sides.
 */
#include "support/StandInFixture.h"

#include "net/HttpUtil.h"
#include "platform/AppSettings.h"
#include "sandbox/StandIn.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "support/ConsoleCapture.h"

#include <QCoreApplication>
#include <QEvent>

namespace vantro::test {

// Defaulted here because the unique_ptr members need StandIn and ConsoleCapture complete, and the
// header only declares them.
StandInFixture::StandInFixture() = default;

StandInFixture::~StandInFixture() = default;

void StandInFixture::SetUp()
{
    PlatformTest::SetUp();
    m_console = std::make_unique<ConsoleCapture>();
    m_service = std::make_unique<sandbox::StandIn>();
    // A failure returns from SetUp() alone; TearDown() still runs and finds m_service set.
    ASSERT_TRUE(m_service->start()) << "no free loopback port";
    AppSettings::current().ServerBaseURL = m_service->serviceUrl();
    UserAction::instance().setUserLoginInfo(nullptr);
    UserAction::instance().setDriverInfo(nullptr);
}

void StandInFixture::TearDown()
{
    // Nothing of this test's requests, not even an idle connection, outlives its service.
    HttpUtil::abortAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_service->stop();
    m_service.reset();
    UserAction::instance().setUserLoginInfo(nullptr);
    UserAction::instance().setDriverInfo(nullptr);
    m_console.reset();
    PlatformTest::TearDown();
}

QString StandInFixture::url(const QString &path)
{
    return AppSettings::current().ServerBaseURL + path;
}

std::shared_ptr<OMLoginInfo> StandInFixture::logIn(const QString &token, const QString &mobile)
{
    auto info = std::make_shared<OMLoginInfo>();
    info->success = true;
    info->status = 1;
    info->token = token;
    info->mobile = mobile;
    info->driver_name = QStringLiteral("王师傅");
    UserAction::instance().setUserLoginInfo(info);
    return info;
}

} // namespace vantro::test
