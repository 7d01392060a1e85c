#pragma once

#include "platform/PushClient.h"

namespace vantro::test {

// The push client for tests: no connection, the registration identifier set by the test.
class FakePushClient : public PushClient {
public:
    QString registrationID() const override { return m_registrationID; }

    void setRegistrationID(const QString &id) { m_registrationID = id; }

private:
    QString m_registrationID;
};

} // namespace vantro::test
