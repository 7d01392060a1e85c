#pragma once

#include <QString>

#include <map>
#include <set>

namespace sandbox {

// The ride tickets of the bookings: one per booking, a random text that the
// passenger shows as a QR code, good for one redemption. Not thread-safe: its
// owner locks.
class RideTickets {
public:
    enum class Redemption { Accepted, Used, Unknown };

    // A new ticket for the booking (kept when it has one already); answers its text.
    QString issue(const QString &bkId);
    // Empty when the booking has none.
    QString ticketOf(const QString &bkId) const;

    // Redeems the ticket when it is one of these bookings'; *bkId is then its booking.
    Redemption redeem(const QString &ticket, const std::set<QString> &bookings, QString *bkId);

private:
    struct Ticket {
        QString text;
        bool used = false;
    };

    static QString randomText();

    std::map<QString, Ticket> m_byBooking;
};

} // namespace sandbox
