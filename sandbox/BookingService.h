#pragma once

#include "sandbox/RideTickets.h"

#include <QJsonObject>
#include <QString>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}

namespace sandbox {

class PushService;
class SampleService;
class StandIn;
struct RecordedRequest;
struct Reply;

// The dispatch of the carpool service: which drivers are on duty, where and with how
// many seats, and the bookings, each offered, grabbed, cancelled or completed. The drivers and
// their sessions are those of the sample service; offers and cancellations go out
// through the push service to the device each driver registered. Thread-safe: the
// server's threads, the admin path and tests call it.
//
//     POST /admin/book     {"bkId":"B42","num":3}   (any members laid over the sample)
//     POST /admin/cancel   {"bkId":"B42"}
//     POST /admin/take     {"bkId":"B42"}
//     POST /admin/ticket   {"bkId":"B42"}   answers {"bkId":"B42","ticket":"…"}
//
// Each booking has a ride ticket from its making on, redeemed once through
// "dri/disc.shtml"; a completed booking joins the driver's history
// ("dri/getBkByUID.shtml"), which ends in samples enough for three pages.
class BookingService {
public:
    enum class State { Offered, Grabbed, Cancelled, Completed };

    // What a command did: an empty error when it was done.
    struct Outcome {
        QString error;
        QString bkId;
        int drivers = 0;        // the drivers whom its push went to
        bool ok() const { return error.isEmpty(); }
    };

    // The made-up driver who takes a booking away.
    static constexpr const char *otherDriverId = "D20002";
    static constexpr const char *otherDriverName = "李师傅";
    static constexpr const char *bannerPath = "ad/banner_vantro.png";    // under "/img/"

    BookingService(SampleService &drivers, PushService &push);
    BookingService(const BookingService &) = delete;
    BookingService &operator=(const BookingService &) = delete;

    // Answers the dispatch's service paths, the banner picture and the admin paths
    // on the stand-in; routes before it starts.
    void install(StandIn &standIn);

    // A new booking: the sample offer with the given members laid over it, a fresh
    // bkId unless they give one, offered to every driver on duty. A bkId still on
    // offer is offered again, the members laid over what it had; one grabbed or
    // cancelled is refused.
    Outcome book(const QJsonObject &fields = {});
    // Cancels an offered or grabbed booking and tells the drivers who hold it or
    // were offered it.
    Outcome cancel(const QString &bkId);
    // Gives an offered booking to the other driver.
    Outcome take(const QString &bkId);

    // Completes a grabbed booking: it leaves the current bookings for the history.
    Outcome complete(const QString &bkId);
    // The booking's ride ticket; empty for an unknown booking.
    QString ticketOf(const QString &bkId) const;
    // The fee deducted for a booking unless its fields give one, in whole yuan.
    static constexpr int defaultFee = 5;
    // The sample bookings after the completed ones in every driver's history.
    static constexpr int historySamples = 25;

    bool isOnDuty(const QString &mobile) const;
    State stateOf(const QString &bkId) const;      // Cancelled for an unknown one too

private:
    struct Duty {
        bool onDuty = false;
        double x = 0;           // latitude
        double y = 0;           // longitude
        qint64 seats = 0;
        qint64 radio = 0;
    };
    struct Booking {
        QJsonObject fields;     // as offered: the "from" object of the push
        State state = State::Offered;
        QString holderId, holderName, holderMobile;
        std::set<QString> offeredTo;    // mobile numbers
    };

    // The driver's paths, for the driver whose session the request's token is.
    Reply find(const RecordedRequest &request, const QString &mobile);
    Reply stop(const RecordedRequest &request, const QString &mobile);
    Reply getDriInfo(const RecordedRequest &request, const QString &mobile);
    Reply getAd(const RecordedRequest &request);
    Reply unComplete(const RecordedRequest &request, const QString &mobile);
    Reply getBk(const RecordedRequest &request, const QString &mobile);
    Reply updateBkStatus(const RecordedRequest &request, const QString &mobile);
    void answerAdmin(const httplib::Request &request, httplib::Response &response, const std::string &command);

    // Tickets and history.
    Reply disc(const RecordedRequest &request);
    Reply getBkByUID(const RecordedRequest &request, const QString &mobile);
    void answerTicket(const httplib::Request &request, httplib::Response &response);
    std::set<QString> ticketBookingsOf(const QString &mobile) const;   // with the lock held
    static QJsonObject historyRowOf(const Booking &booking);
    static QJsonObject historySample(int index);
    static qint64 feeOf(const Booking &booking);

    QString newBookingId();
    // Sends a notification to each of these drivers' devices; answers how many got it.
    int pushTo(const std::set<QString> &mobiles, const std::string &notification);
    static QJsonObject rowOf(const Booking &booking);

    SampleService &m_drivers;
    PushService &m_push;
    mutable std::mutex m_mutex;
    std::map<QString, Duty> m_duty;             // by mobile
    std::map<QString, Booking> m_bookings;      // by bkId
    std::vector<QString> m_order;               // bkIds, oldest first
    int m_made = 0;
    RideTickets m_tickets;                      // by bkId
    std::vector<QString> m_completed;           // bkIds, in the order completed
};

} // namespace sandbox
