#pragma once

#include "sandbox/BookingService.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "support/PlatformTest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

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
        QUrlQuery form;
        for (const auto &[name, value] : fields)
            form.addQueryItem(name, QString::fromLatin1(QUrl::toPercentEncoding(value)));
        httplib::Client http("127.0.0.1", standIn.port());
        const auto reply = http.Post(("/api/" + path).toStdString(), form.query(QUrl::FullyEncoded).toStdString(),
                                     "application/x-www-form-urlencoded");
        if (!reply)
            return {{"transport", "failed"}};
        return QJsonDocument::fromJson(QByteArray::fromStdString(reply->body)).object();
    }

    sandbox::StandIn standIn;
    sandbox::SampleService sample;
    sandbox::PushService push;
    sandbox::BookingService bookings{sample, push};
};

} // namespace vantro::test
