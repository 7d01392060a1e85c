/*
 * Keeps the tickets in memory, keyed by booking. Entries are made in issue() alone, which fills in
 * the text at once, so no stored ticket is blank; redeem() searches just the bookings its caller
 * names and marks the match as used.
 */
#include "sandbox/RideTickets.h"

#include <QRandomGenerator>

namespace sandbox {

QString RideTickets::issue(const QString &bkId)
{
    Ticket &ticket = m_byBooking[bkId];
    if (ticket.text.isEmpty())
        ticket.text = randomText();
    return ticket.text;
}

QString RideTickets::ticketOf(const QString &bkId) const
{
    const auto it = m_byBooking.find(bkId);
    return it == m_byBooking.end() ? QString() : it->second.text;
}

// Bookings without a ticket are passed over. *bkId is set for Used as well as Accepted, and left
// alone for Unknown.
RideTickets::Redemption RideTickets::redeem(const QString &ticket, const std::set<QString> &bookings, QString *bkId)
{
    for (const QString &booking : bookings) {
        const auto it = m_byBooking.find(booking);
        if (it == m_byBooking.end() || it->second.text != ticket)
            continue;
        *bkId = booking;
        if (it->second.used)
            return Redemption::Used;
        it->second.used = true;
        return Redemption::Accepted;
    }
    return Redemption::Unknown;
}

// Letters and digits that cannot be taken for one another when read aloud.
QString RideTickets::randomText()
{
    // 32 characters, so the 12 drawn below carry 60 random bits.
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    QString text;
    for (int i = 0; i < 12; ++i)
        text += alphabet.at(int(QRandomGenerator::system()->bounded(alphabet.size())));
    return text;
}

} // namespace sandbox
