#include "sandbox/RegistrationService.h"

#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"

#include <httplib.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <iterator>

namespace sandbox {

namespace {

// Success is the number 0 here, and 1 in the reply to a finished registration, not the false and
// true that SampleService's replies use.
Reply refusal(const QString &message)
{
    return Reply::json(QJsonDocument(QJsonObject{{QStringLiteral("success"), 0},
                                                 {QStringLiteral("message"), message}})
                           .toJson(QJsonDocument::Compact));
}

bool isJpeg(const RecordedPart &part)
{
    // The declared type is not enough: the bytes must also open with FF D8, the marker that starts
    // a JPEG.
    return part.contentType == "image/jpeg" && part.bytes.startsWith("\xFF\xD8");
}

void answerJson(httplib::Response &response, int status, const QJsonObject &body)
{
    response.status = status;
    response.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

bool isLoopback(const std::string &address)
{
    // rfind() with position 0 tests for a prefix. The last form is how an IPv6 socket reports an
    // IPv4 loopback peer, such as ::ffff:127.0.0.1.
    return address.rfind("127.", 0) == 0 || address == "::1" || address.rfind("::ffff:127.", 0) == 0;
}

} // namespace

RegistrationService::RegistrationService(SampleService &service) : m_service(service) {}

void RegistrationService::install(StandIn &standIn)
{
    standIn.handle(QStringLiteral("usr/addDriver.shtml"), [this](const RecordedRequest &r) { return addDriver(r); });
    standIn.server().Post("/admin/vet", [this](const httplib::Request &request, httplib::Response &response) {
        answerVet(request, response);
    });
}

bool RegistrationService::vet(const QString &mobile)
{
    return m_service.drivers().update(mobile, {{QStringLiteral("status"), 1}});
}

Reply RegistrationService::addDriver(const RecordedRequest &request)
{
    // The fields are parts of the multipart body, without a file name.
    const auto fieldOf = [&request](const char *name) {
        for (const RecordedPart &part : request.parts)
            if (part.name == QLatin1String(name) && part.filename.isEmpty())
                return QString::fromUtf8(part.bytes);
        return QString();
    };
    // The code below picks values by their index in this list, as field[4] for mobile and field[5]
    // for pwd, so a name put in the middle shifts the ones after it.
    const char *const names[] = {"area", "code", "driName", "ln", "mobile", "pwd", "seats", "usrName"};
    QString field[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i)
        field[i] = fieldOf(names[i]);
    const QString &mobile = field[4];
    const QString &code = field[1];
    if (!m_service.smsCodes().matches(mobile, code))
        return refusal(QString::fromUtf8(badCode));
    // Answers a known number early; addNew() further down has the last word.
    if (!m_service.drivers().recordOf(mobile).isEmpty())
        return refusal(QString::fromUtf8(taken));
    // fieldOf() gives an empty text for a missing field too, so missing and empty both make the
    // form incomplete.
    bool complete = true;
    for (const QString &text : field)
        complete = complete && !text.isEmpty();
    for (const char *photo : {"licImg", "carImg", "idImg", "insureImg"}) {
        bool found = false;
        for (const RecordedPart &part : request.parts)
            found = found || (part.name == QLatin1String(photo) && isJpeg(part));
        complete = complete && found;
    }
    if (!complete)
        return refusal(QString::fromUtf8(incomplete));

    QString driverId;
    {
        // The lock covers the counter alone. The first driver gets D20001, and a registration that
        // addNew() turns down leaves a gap in the numbers.
        const std::lock_guard<std::mutex> lock(m_mutex);
        driverId = QStringLiteral("D%1").arg(++m_lastId);
    }
    const QJsonObject record{
        {QStringLiteral("status"), 0},
        {QStringLiteral("type"), 1},
        {QStringLiteral("time"), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))},
        {QStringLiteral("driver_id"), driverId},
        {QStringLiteral("driver_name"), field[2]},
        {QStringLiteral("area"), field[0]},
        {QStringLiteral("car_no"), field[3]},
        {QStringLiteral("seats"), field[6].toInt()},
        {QStringLiteral("recType"), 0},
        {QStringLiteral("radio"), 5000},
        {QStringLiteral("line"), QString()},
        {QStringLiteral("flag"), 0},
    };
    // Two registrations of one number at once: only the first is kept.
    if (!m_service.drivers().addNew(mobile, field[5], record))
        return refusal(QString::fromUtf8(taken));
    // The refusals above leave the code unspent, so a corrected form can be sent with the same
    // code while it is still valid.
    m_service.smsCodes().use(mobile);
    return Reply::json(R"({"success":1,"message":"注册成功"})");
}

void RegistrationService::answerVet(const httplib::Request &request, httplib::Response &response)
{
    if (!isLoopback(request.remote_addr))
        return answerJson(response, 403, {{QStringLiteral("error"), QStringLiteral("from this machine only")}});
    // A body that is no JSON object, or a mobile that is not a text, gives an empty string here
    // and so the 400 answer.
    const QString mobile = QJsonDocument::fromJson(QByteArray::fromStdString(request.body))
                               .object()
                               .value(QStringLiteral("mobile"))
                               .toString();
    if (mobile.isEmpty())
        return answerJson(response, 400, {{QStringLiteral("error"), QStringLiteral("a mobile is needed")}});
    if (!vet(mobile))
        return answerJson(response, 404, {{QStringLiteral("error"), QStringLiteral("no driver %1").arg(mobile)}});
    answerJson(response, 200, {{QStringLiteral("mobile"), mobile}, {QStringLiteral("status"), 1}});
}

} // namespace sandbox
