#include "sandbox/BookingService.h"

#include "sandbox/BannerPicture.h"
#include "sandbox/PushCommand.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"

#include <httplib.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

namespace sandbox {

namespace {

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

Reply refusal(const QString &msg, const QJsonObject &extra = {})
{
    QJsonObject body = extra;
    body.insert(QStringLiteral("success"), false);
    body.insert(QStringLiteral("code"), 1);
    body.insert(QStringLiteral("msg"), msg);
    return Reply::json(compact(body));
}

QString textOf(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 12);
    return value.toString();
}

qint64 integerOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLongLong() : value.toInteger();
}

// The passenger's name under either of the spellings the offers carry.
QJsonValue clientNameOf(const QJsonObject &fields)
{
    return fields.contains(QStringLiteral("clientName")) ? fields.value(QStringLiteral("clientName"))
                                                         : fields.value(QStringLiteral("client_name"));
}

void answerJson(httplib::Response &response, int status, const QJsonObject &body)
{
    response.status = status;
    response.set_content(compact(body).toStdString(), "application/json");
}

} // namespace

BookingService::BookingService(SampleService &drivers, PushService &push) : m_drivers(drivers), m_push(push) {}

void BookingService::install(StandIn &standIn)
{
    const auto path = [&](const char *servicePath, Reply (BookingService::*handler)(const RecordedRequest &)) {
        standIn.handle(QString::fromLatin1(servicePath),
                       [this, handler](const RecordedRequest &r) { return (this->*handler)(r); });
    };
    // The driver's paths: a token of no session gets the service's expired answer.
    const auto driverPath = [&](const char *servicePath,
                                Reply (BookingService::*handler)(const RecordedRequest &, const QString &mobile)) {
        SampleService::handleDriverPath(standIn, m_drivers.drivers(), servicePath, std::bind_front(handler, this));
    };
    driverPath("dri/find.shtml", &BookingService::find);
    driverPath("dri/stop.shtml", &BookingService::stop);
    driverPath("dri/getDriInfo.shtml", &BookingService::getDriInfo);
    path("sys/getAd.shtml", &BookingService::getAd);
    driverPath("dri/unComplete.shtml", &BookingService::unComplete);
    driverPath("dri/getBk.shtml", &BookingService::getBk);
    driverPath("dri/updateBkStatus.shtml", &BookingService::updateBkStatus);

    standIn.server().Get(std::string("/img/") + bannerPath, [](const httplib::Request &, httplib::Response &response) {
        const QByteArray &png = BannerPicture::png();
        response.set_content(png.constData(), std::size_t(png.size()), "image/png");
    });
    for (const char *command : {"book", "cancel", "take"}) {
        standIn.server().Post(std::string("/admin/") + command,
                              [this, command](const httplib::Request &request, httplib::Response &response) {
                                  answerAdmin(request, response, command);
                              });
    }

    // Tickets and history.
    path("dri/disc.shtml", &BookingService::disc);
    driverPath("dri/getBkByUID.shtml", &BookingService::getBkByUID);
    standIn.server().Post("/admin/ticket", [this](const httplib::Request &request, httplib::Response &response) {
        answerTicket(request, response);
    });
}

BookingService::Outcome BookingService::book(const QJsonObject &fields)
{
    QJsonObject offer;
    std::set<QString> onDuty;
    Outcome outcome;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        QString bkId = textOf(fields.value(QStringLiteral("bkId")));
        if (bkId.isEmpty())
            bkId = newBookingId();
        outcome.bkId = bkId;

        auto it = m_bookings.find(bkId);
        if (it != m_bookings.end() && it->second.state != State::Offered)
            return {QStringLiteral("the booking %1 is %2").arg(bkId, it->second.state == State::Grabbed
                                                                    ? QStringLiteral("taken already")
                                                                    : it->second.state == State::Completed
                                                                    ? QStringLiteral("completed")
                                                                    : QStringLiteral("cancelled")),
                    bkId};
        if (it == m_bookings.end()) {
            Booking booking;
            booking.fields = PushCommand::sampleFrom("offer");
            it = m_bookings.emplace(bkId, std::move(booking)).first;
            m_order.push_back(bkId);
            m_tickets.issue(bkId);   // the passenger's ride ticket
        }
        // Offered again, it keeps what it had unless the fields change it.
        offer = it->second.fields;
        for (auto field = fields.begin(); field != fields.end(); ++field)
            offer.insert(field.key(), field.value());
        offer.insert(QStringLiteral("op"), QStringLiteral("bk_inf"));
        offer.insert(QStringLiteral("bkId"), bkId);
        it->second.fields = offer;
        for (const auto &[mobile, duty] : m_duty)
            if (duty.onDuty)
                onDuty.insert(mobile);
        it->second.offeredTo.insert(onDuty.begin(), onDuty.end());
    }
    outcome.drivers = pushTo(onDuty, PushCommand::notification(offer));
    return outcome;
}

BookingService::Outcome BookingService::cancel(const QString &bkId)
{
    QJsonObject cancellation;
    std::set<QString> told;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_bookings.find(bkId);
        if (it == m_bookings.end())
            return {QStringLiteral("no booking %1").arg(bkId), bkId};
        Booking &booking = it->second;
        if (booking.state == State::Cancelled)
            return {QStringLiteral("the booking %1 is cancelled already").arg(bkId), bkId};
        if (booking.state == State::Completed)
            return {QStringLiteral("the booking %1 is completed").arg(bkId), bkId};
        booking.state = State::Cancelled;
        told = booking.offeredTo;
        if (!booking.holderMobile.isEmpty())
            told.insert(booking.holderMobile);
        const QJsonValue name = clientNameOf(booking.fields);
        cancellation = {{QStringLiteral("op"), QStringLiteral("bk_cancle")},
                        {QStringLiteral("bkId"), bkId},
                        {QStringLiteral("clientName"), name},
                        {QStringLiteral("client_name"), name}};
    }
    return {QString(), bkId, pushTo(told, PushCommand::notification(cancellation))};
}

BookingService::Outcome BookingService::take(const QString &bkId)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_bookings.find(bkId);
    if (it == m_bookings.end())
        return {QStringLiteral("no booking %1").arg(bkId), bkId};
    Booking &booking = it->second;
    if (booking.state == State::Cancelled)
        return {QStringLiteral("the booking %1 is cancelled").arg(bkId), bkId};
    if (booking.state == State::Completed)
        return {QStringLiteral("the booking %1 is completed").arg(bkId), bkId};
    if (booking.state == State::Grabbed)
        return {QStringLiteral("the booking %1 is %2's already").arg(bkId, booking.holderName), bkId};
    booking.state = State::Grabbed;
    booking.holderId = QString::fromLatin1(otherDriverId);
    booking.holderName = QString::fromUtf8(otherDriverName);
    booking.holderMobile.clear();
    return {QString(), bkId};
}

bool BookingService::isOnDuty(const QString &mobile) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_duty.find(mobile);
    return it != m_duty.end() && it->second.onDuty;
}

BookingService::State BookingService::stateOf(const QString &bkId) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_bookings.find(bkId);
    return it == m_bookings.end() ? State::Cancelled : it->second.state;
}

// On duty at the given position (x the latitude, y the longitude) with these seats.
Reply BookingService::find(const RecordedRequest &request, const QString &mobile)
{
    bool xOk = false, yOk = false, seatsOk = false;
    Duty duty;
    duty.onDuty = true;
    duty.x = request.field(QStringLiteral("x")).toDouble(&xOk);
    duty.y = request.field(QStringLiteral("y")).toDouble(&yOk);
    duty.seats = request.field(QStringLiteral("seats")).toLongLong(&seatsOk);
    duty.radio = request.field(QStringLiteral("radio")).toLongLong();
    if (!xOk || !yOk || !seatsOk)
        return refusal(QStringLiteral("参数错误"));
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_duty[mobile] = duty;
    return Reply::succeeded();
}

// Off duty. The app itself refuses while it counts unfinished bookings.
Reply BookingService::stop(const RecordedRequest &, const QString &mobile)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_duty[mobile].onDuty = false;
    return Reply::succeeded();
}

// The driver's record and account; flag 0 on duty, 1 off.
Reply BookingService::getDriInfo(const RecordedRequest &request, const QString &mobile)
{
    QJsonObject record = m_drivers.driverRecord(mobile);
    record.insert(QStringLiteral("token"), request.field(QStringLiteral("token")));
    record.insert(QStringLiteral("total"), m_drivers.drivers().wallets().balanceYuan(mobile));
    record.insert(QStringLiteral("tx"), 0);
    record.insert(QStringLiteral("flag"), isOnDuty(mobile) ? 0 : 1);
    return Reply::succeeded(record);
}

// The banner is the same for everyone, logged in or not.
Reply BookingService::getAd(const RecordedRequest &)
{
    return Reply::succeeded({{QStringLiteral("ad"), QString::fromLatin1(bannerPath)}});
}

// The driver's grabbed bookings not yet finished, oldest first.
Reply BookingService::unComplete(const RecordedRequest &, const QString &mobile)
{
    QJsonArray rows;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (const QString &bkId : m_order) {
            const Booking &booking = m_bookings.at(bkId);
            if (booking.state == State::Grabbed && booking.holderMobile == mobile)
                rows.append(rowOf(booking));
        }
    }
    return Reply::succeeded({{QStringLiteral("count"), rows.size()}, {QStringLiteral("data"), rows}});
}

// The grab: first come, first served. A second grab by the same driver succeeds again.
Reply BookingService::getBk(const RecordedRequest &request, const QString &mobile)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_bookings.find(request.field(QStringLiteral("bkId")));
    if (it == m_bookings.end())
        return refusal(QStringLiteral("订单不存在"));
    Booking &booking = it->second;
    if (booking.state == State::Cancelled)
        return refusal(QStringLiteral("订单已取消"));
    if (booking.state == State::Grabbed && booking.holderMobile != mobile)
        return refusal(QStringLiteral("订单已被其他司机抢走"), {{QStringLiteral("dri_name"), booking.holderName}});
    const QJsonObject driver = m_drivers.driverRecord(mobile);
    booking.state = State::Grabbed;
    booking.holderMobile = mobile;
    booking.holderId = driver.value(QStringLiteral("driver_id")).toString();
    booking.holderName = driver.value(QStringLiteral("driver_name")).toString();
    return Reply::succeeded();
}

// The driver's booking set to a state; only the completion (3) is offered. Completing
// a completed booking again succeeds again.
Reply BookingService::updateBkStatus(const RecordedRequest &request, const QString &mobile)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_bookings.find(request.field(QStringLiteral("bkId")));
    if (it == m_bookings.end())
        return refusal(QStringLiteral("订单不存在"));
    Booking &booking = it->second;
    const bool held = (booking.state == State::Grabbed || booking.state == State::Completed)
                      && booking.holderMobile == mobile;
    if (!held)
        return refusal(booking.state == State::Cancelled ? QStringLiteral("订单已取消")
                                                         : QStringLiteral("订单不属于您"));
    if (request.field(QStringLiteral("status")) != QLatin1String("3"))
        return refusal(QStringLiteral("参数错误"));
    // The app's arrival completes it: it joins the history then, and only once.
    if (booking.state != State::Completed)
        m_completed.push_back(it->first);
    booking.state = State::Completed;
    return Reply::succeeded();
}

// The commands of "vantro-sandbox book|cancel|take", from this machine only.
void BookingService::answerAdmin(const httplib::Request &request, httplib::Response &response,
                                 const std::string &command)
{
    const auto answer = [&response](int status, const QJsonObject &body) { answerJson(response, status, body); };
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(request.body));
    if (!request.body.empty() && !doc.isObject())
        return answer(400, {{QStringLiteral("error"), QStringLiteral("the body must be a JSON object")}});
    const QJsonObject body = doc.object();
    const QString bkId = textOf(body.value(QStringLiteral("bkId")));
    if (command != "book" && bkId.isEmpty())
        return answer(400, {{QStringLiteral("error"), QStringLiteral("a bkId is needed")}});

    const Outcome outcome = command == "book" ? book(body) : command == "cancel" ? cancel(bkId) : take(bkId);
    if (!outcome.ok())
        return answer(409, {{QStringLiteral("error"), outcome.error}, {QStringLiteral("bkId"), outcome.bkId}});
    answer(200, {{QStringLiteral("bkId"), outcome.bkId}, {QStringLiteral("drivers"), outcome.drivers}});
}

// Made of the time and a count, so that ids stay new across runs and within a second.
QString BookingService::newBookingId()
{
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString bkId;
    do
        bkId = QStringLiteral("BK%1%2").arg(now).arg(++m_made % 1000, 3, 10, QLatin1Char('0'));
    while (m_bookings.count(bkId));
    return bkId;
}

int BookingService::pushTo(const std::set<QString> &mobiles, const std::string &notification)
{
    int reached = 0;
    for (const QString &mobile : mobiles) {
        const QString registration = m_drivers.pushRegistrationOf(mobile);
        if (!registration.isEmpty() && m_push.send(registration.toStdString(), notification))
            ++reached;
    }
    return reached;
}

QJsonObject BookingService::rowOf(const Booking &booking)
{
    const QJsonObject &f = booking.fields;
    const auto text = [&f](const char *key) { return textOf(f.value(QLatin1String(key))); };
    return {
        {QStringLiteral("bkId"), text("bkId")},
        {QStringLiteral("driId"), booking.holderId},
        {QStringLiteral("driName"), booking.holderName},
        {QStringLiteral("fromAddr"), text("fromAddr")},
        {QStringLiteral("fromArea"), text("fromArea")},
        {QStringLiteral("fromX"), text("fromX")},
        {QStringLiteral("fromY"), text("fromY")},
        {QStringLiteral("mobile"), text("mobile")},
        {QStringLiteral("num"), integerOf(f.value(QStringLiteral("num")))},
        {QStringLiteral("price"), integerOf(f.value(QStringLiteral("price")))},
        {QStringLiteral("radio"), integerOf(f.value(QStringLiteral("radio")))},
        {QStringLiteral("remark"), text("remark")},
        {QStringLiteral("toAddr"), text("toAddr")},
        {QStringLiteral("toArea"), text("toArea")},
        {QStringLiteral("toX"), text("toX")},
        {QStringLiteral("toY"), text("toY")},
        {QStringLiteral("usrId"), text("clientId")},
        {QStringLiteral("usrName"), textOf(clientNameOf(f))},
        {QStringLiteral("goTime"), text("goTime")},
    };
}

// ---- Ride tickets and the history ----

BookingService::Outcome BookingService::complete(const QString &bkId)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_bookings.find(bkId);
    if (it == m_bookings.end())
        return {QStringLiteral("no booking %1").arg(bkId), bkId};
    if (it->second.state != State::Grabbed)
        return {QStringLiteral("the booking %1 is not under way").arg(bkId), bkId};
    it->second.state = State::Completed;
    m_completed.push_back(bkId);
    return {QString(), bkId};
}

QString BookingService::ticketOf(const QString &bkId) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_tickets.ticketOf(bkId);
}

// The redemption of a ride ticket: "sn" is the ticket, a full stop and a booking id
// of the driver's; the ticket may be any of his bookings', each taken once.
Reply BookingService::disc(const RecordedRequest &request)
{
    QString mobile = m_drivers.mobileOfToken(request.field(QStringLiteral("dToken")));
    if (mobile.isEmpty())
        mobile = m_drivers.mobileOfToken(request.field(QStringLiteral("token")));
    if (mobile.isEmpty())
        return SampleService::sessionExpired();
    const QString sn = request.field(QStringLiteral("sn"));
    const qsizetype dot = sn.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return refusal(QStringLiteral("乘车券无效"));
    const QString ticket = sn.left(dot);
    const QString bkId = sn.mid(dot + 1);

    const std::lock_guard<std::mutex> lock(m_mutex);
    const std::set<QString> his = ticketBookingsOf(mobile);
    if (!his.count(bkId))
        return refusal(QStringLiteral("订单不存在"));
    QString whose;
    switch (m_tickets.redeem(ticket, his, &whose)) {
    case RideTickets::Redemption::Accepted:
        return Reply::succeeded({{QStringLiteral("msg"),
                           QStringLiteral("验票成功,扣费%1元").arg(feeOf(m_bookings.at(whose)))}});
    case RideTickets::Redemption::Used:
        return refusal(QStringLiteral("该乘车券已使用"));
    case RideTickets::Redemption::Unknown:
        break;
    }
    return refusal(QStringLiteral("乘车券无效"));
}

// The driver's past bookings from "begin" up to "end": his completed ones, the
// latest first, then the samples.
Reply BookingService::getBkByUID(const RecordedRequest &request, const QString &mobile)
{
    bool beginOk = false, endOk = false;
    const int begin = request.field(QStringLiteral("begin")).toInt(&beginOk);
    const int end = request.field(QStringLiteral("end")).toInt(&endOk);
    if (!beginOk || !endOk || begin < 0 || end < begin)
        return refusal(QStringLiteral("参数错误"));

    QJsonArray all;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_completed.rbegin(); it != m_completed.rend(); ++it) {
            const Booking &booking = m_bookings.at(*it);
            if (booking.holderMobile == mobile)
                all.append(historyRowOf(booking));
        }
    }
    for (int i = 0; i < historySamples; ++i)
        all.append(historySample(i));
    QJsonArray rows;
    for (int i = begin; i < end && i < all.size(); ++i)
        rows.append(all.at(i));
    return Reply::succeeded({{QStringLiteral("count"), all.size()}, {QStringLiteral("data"), rows}});
}

// "vantro-sandbox ticket": the booking's ticket text, from this machine only.
void BookingService::answerTicket(const httplib::Request &request, httplib::Response &response)
{
    const auto answer = [&response](int status, const QJsonObject &body) { answerJson(response, status, body); };
    const QString bkId = textOf(QJsonDocument::fromJson(QByteArray::fromStdString(request.body))
                                    .object()
                                    .value(QStringLiteral("bkId")));
    if (bkId.isEmpty())
        return answer(400, {{QStringLiteral("error"), QStringLiteral("a bkId is needed")}});
    const QString ticket = ticketOf(bkId);
    if (ticket.isEmpty())
        return answer(404, {{QStringLiteral("error"), QStringLiteral("no booking %1").arg(bkId)}});
    answer(200, {{QStringLiteral("bkId"), bkId}, {QStringLiteral("ticket"), ticket}});
}

// A ticket is good while the driver carries its booking or once he has completed it.
std::set<QString> BookingService::ticketBookingsOf(const QString &mobile) const
{
    std::set<QString> his;
    for (const auto &[bkId, booking] : m_bookings)
        if (booking.holderMobile == mobile && (booking.state == State::Grabbed || booking.state == State::Completed))
            his.insert(bkId);
    return his;
}

QJsonObject BookingService::historyRowOf(const Booking &booking)
{
    QJsonObject row = rowOf(booking);
    row.insert(QStringLiteral("goTime"), integerOf(row.value(QStringLiteral("goTime"))));
    row.insert(QStringLiteral("status"), 3);
    row.insert(QStringLiteral("fee"), feeOf(booking));
    return row;
}

// Trips of the past weeks, one a day back from a fixed day, now and then one that
// the passenger cancelled or the service closed.
QJsonObject BookingService::historySample(int index)
{
    static const char *const places[][2] = {
        {"郑州东站东广场", "开封市鼓楼广场"},
        {"郑州市金水区花园路与农业路交叉口", "开封市龙亭区开封站"},
        {"郑州新郑国际机场T2", "开封大学"},
        {"开封清明上河园", "郑州火车站西广场"},
        {"中牟县人民医院", "郑州市二七广场"},
    };
    const auto &place = places[index % 5];
    const int status = index % 7 == 3 ? -1 : index % 11 == 6 ? 7 : 3;
    const QDateTime goTime = QDateTime(QDate(2026, 12, 20).addDays(-index), QTime(8 + index % 10, 30));
    return {
        {QStringLiteral("bkId"), QStringLiteral("BKS%1").arg(index + 1, 3, 10, QLatin1Char('0'))},
        {QStringLiteral("fromAddr"), QString::fromUtf8(place[0])},
        {QStringLiteral("toAddr"), QString::fromUtf8(place[1])},
        {QStringLiteral("goTime"), goTime.toString(QStringLiteral("yyyyMMddHHmmss")).toLongLong()},
        {QStringLiteral("num"), 1 + index % 3},
        {QStringLiteral("status"), status},
        {QStringLiteral("fee"), status == 3 ? defaultFee + index % 4 : 0},
    };
}

qint64 BookingService::feeOf(const Booking &booking)
{
    const QJsonValue fee = booking.fields.value(QStringLiteral("fee"));
    return fee.isUndefined() || fee.isNull() ? defaultFee : integerOf(fee);
}

} // namespace sandbox
