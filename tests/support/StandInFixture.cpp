/*
 * Runs a loopback service for each test and points the program's ServerBaseURL at it. SetUp builds
 * on the platform fakes, and TearDown undoes it in reverse, requests first. In between, a test can
 * set the session directly and wait for replies to be taken in.
 */
#include "support/StandInFixture.h"

#include "net/HttpUtil.h"
#include "platform/AppSettings.h"
#include "sandbox/StandIn.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "support/ConsoleCapture.h"
#include "support/TestApp.h"

#include <QCoreApplication>
#include <QEvent>
#include <QNetworkReply>

namespace vantro::test {

// The header only declares StandIn and ConsoleCapture; their unique_ptr members need the complete
// types to be destroyed, hence the definitions here.
StandInFixture::StandInFixture() = default;

StandInFixture::~StandInFixture() = default;

void StandInFixture::SetUp()
{
    PlatformTest::SetUp();
    m_console = std::make_unique<ConsoleCapture>();
    m_service = std::make_unique<sandbox::StandIn>();
    // On failure GoogleTest skips the test body but still runs TearDown, which therefore finds
    // m_service set.
    ASSERT_TRUE(m_service->start()) << "no free loopback port";
    AppSettings::current().ServerBaseURL = m_service->serviceUrl();
}

void StandInFixture::TearDown()
{
    // Nothing of this test's requests, not even an idle connection, outlives its service.
    HttpUtil::abortAll();
    // Objects released with deleteLater() would otherwise wait for a later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_service->stop();
    m_service.reset();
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

bool StandInFixture::waitForAnswers(const QString &servicePath, int count) const
{
    // Only the path is compared below, so a query on the request does not matter.
    const QString path = QUrl(url(servicePath)).path();
    return waitUntil([&] {
        if (m_service->answeredTo(servicePath) < count)
            return false;
        // The request path's replies belong to the application; one that is finished has
        // run its completion.
        for (const QNetworkReply *reply : QCoreApplication::instance()->findChildren<QNetworkReply *>())
            if (!reply->isFinished() && reply->request().url().path() == path)
                return false;
        return true;
    });
}

} // namespace vantro::test
