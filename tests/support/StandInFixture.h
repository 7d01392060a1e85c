#pragma once

#include "support/PlatformTest.h"

#include <QString>

#include <memory>

namespace sandbox {
class StandIn;
}

namespace vantro {
class OMLoginInfo;
}

namespace vantro::test {

class ConsoleCapture;

// The platform fakes of PlatformTest plus a fresh stand-in service on a free
// loopback port, with ServerBaseURL pointing at it, and the console notes captured.
// After each test the service stops once the requests to it have ended; the reset
// between tests clears the session.
class StandInFixture : public PlatformTest {
protected:
    StandInFixture();
    ~StandInFixture() override;

    void SetUp() override;
    void TearDown() override;

    sandbox::StandIn &service() const { return *m_service; }
    ConsoleCapture &console() const { return *m_console; }

    // ServerBaseURL followed by a service path ("usr/login.shtml").
    static QString url(const QString &path);

    // Waits until the stand-in has answered `count` requests to the service path and the
    // program has taken each reply in (its completion has run): for checks that a late
    // reply was dropped.
    bool waitForAnswers(const QString &servicePath, int count) const;

    // Makes a driver the logged-in one, as a login would.
    std::shared_ptr<OMLoginInfo> logIn(const QString &token = QStringLiteral("T-SESSION"),
                                       const QString &mobile = QStringLiteral("13800138000"));

private:
    std::unique_ptr<sandbox::StandIn> m_service;
    std::unique_ptr<ConsoleCapture> m_console;
};

} // namespace vantro::test
