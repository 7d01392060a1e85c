#pragma once

#include "FormPost.h"
#include "sandbox/BookingService.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace vantro::test {

// The dispatch with the sample service and the push service on the in-process
// stand-in, started, spoken to over loopback HTTP as the app speaks to it.
class DispatchStandInTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        sample.install(standIn);
        push.mount(standIn);
        bookings.install(standIn);
        ASSERT_TRUE(standIn.start());
    }

    void TearDown() override
    {
        standIn.stop();
        PlatformTest::TearDown();
    }

    // A form POST to a service path, as the app sends it; the reply's JSON object.
    QJsonObject post(const QString &path, const QList<QPair<QString, QString>> &fields)
    {
        return postToService(standIn.port(), path, fields);
    }

    sandbox::StandIn standIn;
    sandbox::SampleService sample;
    sandbox::PushService push;
    sandbox::BookingService bookings{sample, push};
};

} // namespace vantro::test
