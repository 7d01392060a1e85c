/*
 * Exercises the dispatch's tickets, their redemption and the paged booking history by changing
 * bookings directly on the in-process service and reading the effect back through HTTP posts, or
 * the other way round. Logging in during setup gives the session token that the later posts carry.
 * A booking is offered, then grabbed, then completed. Its ticket can be redeemed once it is
 * grabbed, and completion moves it from the list under way into the history. The ticket command is
 * run in process as well, and its picture is decoded again to prove that it holds the same ticket.
 */
#include "DispatchStandInTest.h"

#include "sandbox/BookingService.h"
#include "sandbox/PushService.h"
#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"
#include "sandbox/TicketCommand.h"

#include <gtest/gtest.h>
#include <httplib.h>

// The macro changes what the ZXing header declares, so it has to stand before the include. The
// QString::fromStdString call on text() below relies on it.
#define ZX_USE_UTF8 1   // text() as UTF-8
#include <ZXing/ReadBarcode.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <sstream>

using namespace vantro;
using sandbox::BookingService;

namespace {

// The reply expected for a missing, empty or unknown session token, alike for redemption and
// history. It is a plain char array, so comparisons pass it through QString::fromUtf8.
constexpr char kExpired[] = "对不起用户已经过期，请登录后重新操作";

// The dispatch on the in-process stand-in, spoken to over loopback HTTP as the app
// speaks to it, with the sample driver logged in.
class TicketsAndHistory : public test::DispatchStandInTest {
protected:
    void SetUp() override
    {
        // A fatal assertion leaves only the function it stands in. Without this wrapper a failed
        // base setup would go on to the login.
        ASSERT_NO_FATAL_FAILURE(DispatchStandInTest::SetUp());
        const QJsonObject login = post("usr/login.shtml", {{"usrName", "13800138000"}, {"pwd", "123456"}, {"type", "1"}});
        // Failing here keeps the test body from running, as GoogleTest skips it after a fatal
        // failure in SetUp.
        ASSERT_TRUE(login.value("success").toBool());
        token = login.value("token").toString();
    }

    // A booking made and grabbed by the sample driver.
    QString grabbed(const QJsonObject &fields = {})
    {
        // The booking is made on the service and grabbed over the wire, so that it belongs to the
        // session's driver. Given fields replace defaults: {"fee", 8} makes a ticket cost 8
        // instead of 5.
        const QString bkId = bookings.book(fields).bkId;
        // An ASSERT would not compile in a function that returns a value. A failed grab is
        // therefore recorded and the id is returned all the same.
        EXPECT_TRUE(post("dri/getBk.shtml", {{"bkId", bkId}, {"token", token}}).value("success").toBool());
        return bkId;
    }

    // The redemption as the arrival screen sends it.
    QJsonObject disc(const QString &sn) { return post("dri/disc.shtml", {{"dToken", token}, {"sn", sn}, {"token", token}}); }

    // Asks for the rows from begin up to but not including end, so "25" and "27" give two rows.
    // The bounds are strings so that malformed ones can be sent too, and the third argument is the
    // session token to send.
    QJsonObject history(const QString &begin, const QString &end, const QString &as)
    {
        return post("dri/getBkByUID.shtml", {{"begin", begin}, {"end", end}, {"token", as}});
    }

    // Returns a marker text instead of failing, so that the caller's comparison with the ticket
    // shows whether the picture or the code in it was missing.
    static QString decodedQrCode(const QString &file)
    {
        // Converting a null image gives a null image, so the one check below also covers a file
        // that is absent or unreadable. One grey byte per pixel is the layout that Lum promises to
        // ZXing.
        const QImage image = QImage(file).convertToFormat(QImage::Format_Grayscale8);
        if (image.isNull())
            return QStringLiteral("(no picture)");
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
        // The view borrows the pixels, so image must live through this call. The row stride is
        // passed because QImage pads rows to four bytes: a picture 101 pixels wide has 104 bytes
        // per row.
        const ZXing::Result result = ZXing::ReadBarcode(
            {image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum, int(image.bytesPerLine())}, hints);
        return result.isValid() ? QString::fromStdString(result.text()) : QStringLiteral("(no code)");
    }

    QString token;
};

TEST_F(TicketsAndHistory, EachBookingHasATicketThatTheCommandPrintsAndDrawsAsAQrCode)
{
    const QString first = bookings.book().bkId;
    const QString second = bookings.book().bkId;
    const QString ticket = bookings.ticketOf(first);
    EXPECT_EQ(ticket.size(), 12);
    // A full stop separates the ticket from the booking id in the redeemed text, so the ticket
    // itself must not contain one.
    EXPECT_FALSE(ticket.contains(QLatin1Char('.')));
    EXPECT_NE(bookings.ticketOf(second), ticket);
    // Booking again under an existing id keeps that id, and the next line checks that the ticket
    // stays as well.
    EXPECT_EQ(bookings.book({{"bkId", first}}).bkId, first);
    EXPECT_EQ(bookings.ticketOf(first), ticket) << "offered again, it keeps its ticket";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath("ticket.png");
    // Exit status 0 means printed and drawn, 1 a refusal or a file that cannot be written, and 2 a
    // wrong call, which includes an empty booking id.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err;   // the start of each
    } cases[] = {
        {{"ticket", first.toStdString(), png.toStdString()}, 0, ticket.toStdString() + "\n", ""},
        {{"ticket", "B-NONE", png.toStdString()}, 1, "", "refused: no booking B-NONE"},
        {{"ticket", first.toStdString(), dir.filePath("no/such/dir.png").toStdString()}, 1, "", "cannot write"},
        {{"ticket", first.toStdString()}, 2, "", "usage"},
        {{"ticket", "", png.toStdString()}, 2, "", "usage"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
        // An earlier case may have left the picture behind. Removing it makes the existence check
        // below speak for this run alone.
        QFile::remove(png);
        std::ostringstream out, err;
        EXPECT_EQ(sandbox::TicketCommand::run(c.args, "127.0.0.1", standIn.port(), out, err), c.status);
        EXPECT_EQ(out.str(), c.out);
        // Just the length of the expected start is compared, so an empty expectation matches
        // whatever was written to err.
        EXPECT_EQ(err.str().substr(0, c.err.size()), c.err) << err.str();
        EXPECT_EQ(QFile::exists(png), c.status == 0);
    }

    // The last case failed after its picture had been removed, so the ticket is drawn afresh
    // before it is decoded.
    std::ostringstream out, err;
    ASSERT_EQ(sandbox::TicketCommand::run({"ticket", first.toStdString(), png.toStdString()}, "127.0.0.1",
                                          standIn.port(), out, err), 0);
    EXPECT_EQ(decodedQrCode(png), ticket);
}

TEST_F(TicketsAndHistory, EachTicketOfTheDriversBookingsIsAcceptedOnceWithAnyBookingIdOfHis)
{
    const QString mine = grabbed();
    const QString dearer = grabbed({{"fee", 8}});
    const QString done = grabbed();
    ASSERT_TRUE(bookings.complete(done).ok());
    const QString offered = bookings.book().bkId;   // not his: nobody grabbed it
    const QString others = bookings.book().bkId;
    // Taken on the service itself and not through the logged-in session, so this booking belongs
    // to someone else.
    ASSERT_TRUE(bookings.take(others).ok());
    const auto ticket = [this](const QString &bkId) { return bookings.ticketOf(bkId); };

    // The redeemed text is the ticket, a full stop and a booking id. The id must be one of the
    // driver's, but the ticket decides what is charged: the dearer ticket with the first booking's
    // id costs 8. The order of the cases matters, as the second one needs the ticket that the
    // first one used up.
    struct Case {
        const char *name;
        QString sn;
        bool success;
        QString msg;
    } cases[] = {
        {"his ticket", ticket(mine) + "." + mine, true, "验票成功,扣费5元"},
        {"the same again", ticket(mine) + "." + mine, false, "该乘车券已使用"},
        {"another of his, with the first booking's id", ticket(dearer) + "." + mine, true, "验票成功,扣费8元"},
        {"of a completed booking", ticket(done) + "." + mine, true, "验票成功,扣费5元"},
        {"another driver's ticket", ticket(others) + "." + mine, false, "乘车券无效"},
        {"of a booking on offer", ticket(offered) + "." + mine, false, "乘车券无效"},
        {"an unknown ticket", "ABCDEFGHJKLM." + mine, false, "乘车券无效"},
        {"full stops in the ticket", "A.B." + mine, false, "乘车券无效"},
        {"a booking id not his", ticket(others) + "." + others, false, "订单不存在"},
        {"no booking id", ticket(offered), false, "乘车券无效"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject reply = disc(c.sn);
        EXPECT_EQ(reply.value("success").toBool(), c.success);
        EXPECT_EQ(reply.value("msg").toString(), c.msg);
    }

    // Without a session nothing is redeemed.
    EXPECT_EQ(post("dri/disc.shtml", {{"sn", ticket(offered) + "." + mine}}).value("msg").toString(),
              QString::fromUtf8(kExpired))
        << "nobody logged in";
    // With a session this ticket would be called invalid, since its booking is still on offer.
    // Getting the expiry message instead shows that the session is judged first.
    EXPECT_EQ(post("dri/disc.shtml", {{"sn", ticket(offered) + "." + mine}, {"token", "T-UNKNOWN"}})
                  .value("msg").toString(),
              QString::fromUtf8(kExpired));
}

TEST_F(TicketsAndHistory, TheHistoryPagesOverTheCompletedBookingsLatestFirstThenTheSamples)
{
    const QString earlier = grabbed({{"fee", 7}});
    const QString later = grabbed();
    const QString current = grabbed();
    ASSERT_TRUE(bookings.complete(earlier).ok());
    ASSERT_TRUE(bookings.complete(later).ok());
    EXPECT_FALSE(bookings.complete(later).ok()) << "once";
    EXPECT_FALSE(bookings.cancel(later).ok()) << "too late to cancel";
    // The two completed bookings have left the list under way, and the one still grabbed remains.
    const QJsonArray underWay = post("dri/unComplete.shtml", {{"token", token}}).value("data").toArray();
    ASSERT_EQ(underWay.size(), 1);
    EXPECT_EQ(underWay[0].toObject().value("bkId").toString(), current);

    // The cases below hold for a total of 27 only: rows 25 to 27 must give two and rows 27 to 37
    // none. The page from 20 to 30 then has 7 rows. A change to historySamples means changing
    // these cases too.
    const int total = 2 + BookingService::historySamples;
    struct Case {
        QString begin, end;
        int rows;
    } cases[] = {
        {"0", "10", 10}, {"10", "20", 10}, {"20", "30", total - 20}, {"30", "40", 0},
        {"25", "27", 2},  {"27", "37", 0},  {"5", "5", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.begin + "-" + c.end).toStdString());
        const QJsonObject reply = history(c.begin, c.end, token);
        EXPECT_TRUE(reply.value("success").toBool());
        // The count is that of the whole history whatever page was asked for, even when the page
        // is empty.
        EXPECT_EQ(reply.value("count").toInteger(), total);
        EXPECT_EQ(reply.value("data").toArray().size(), c.rows);
    }

    const QJsonArray first = history("0", "10", token).value("data").toArray();
    EXPECT_EQ(first[0].toObject().value("bkId").toString(), later);
    EXPECT_EQ(first[1].toObject().value("bkId").toString(), earlier);
    EXPECT_EQ(first[1].toObject().value("fee").toInteger(), 7);
    QSet<int> statuses;
    for (const QJsonValue &row : first) {
        const QJsonObject booking = row.toObject();
        // QJsonValue reports every JSON number as a double, so this tells a number from a string.
        // The value has fourteen digits, too many for a 32-bit int, hence toInteger and the LL
        // below.
        EXPECT_TRUE(booking.value("goTime").isDouble()) << "an integer, as the history reads it";
        EXPECT_GT(booking.value("goTime").toInteger(), 20000101000000LL);
        EXPECT_FALSE(booking.value("fromAddr").toString().isEmpty());
        statuses << booking.value("status").toInt();
    }
    EXPECT_TRUE(statuses.contains(3) && statuses.contains(-1)) << "the samples are not all completed";
    EXPECT_EQ(first[0].toObject().value("status").toInt(), 3);

    // Bounds that are not numbers, negative or in reverse order are refused, whereas the equal
    // bounds 5 and 5 above succeed with no rows.
    struct Refusal {
        QString begin, end, token, msg;
    } refusals[] = {
        {"a", "10", token, "参数错误"},
        {"-1", "9", token, "参数错误"},
        {"10", "0", token, "参数错误"},
        {"0", "10", "T-UNKNOWN", QString::fromUtf8(kExpired)},
        {"0", "10", "", QString::fromUtf8(kExpired)},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE((r.begin + "-" + r.end + " " + r.token).toStdString());
        const QJsonObject reply = history(r.begin, r.end, r.token);
        EXPECT_FALSE(reply.value("success").toBool());
        EXPECT_EQ(reply.value("msg").toString(), r.msg);
    }
}

// The arrival's completion over the wire puts the booking into the history, as the
// dispatch's own completion does, once however often it is sent.
TEST_F(TicketsAndHistory, ABookingCompletedByTheAppJoinsTheHistoryOnce)
{
    const QString earlier = grabbed();
    const QString arrived = grabbed();
    ASSERT_TRUE(bookings.complete(earlier).ok());
    // Both posts must report success, unlike a second complete() on the service, which fails. The
    // app can thus repeat the message without seeing an error.
    for (int sent = 0; sent < 2; ++sent) {
        const QJsonObject reply = post("dri/updateBkStatus.shtml", {{"bkId", arrived}, {"status", "3"}, {"token", token}});
        EXPECT_TRUE(reply.value("success").toBool());
    }
    EXPECT_EQ(bookings.stateOf(arrived), BookingService::State::Completed);

    const QJsonObject reply = history("0", "10", token);
    // A second entry for the repeated post would make the count one higher.
    EXPECT_EQ(reply.value("count").toInteger(), 2 + BookingService::historySamples);
    const QJsonArray first = reply.value("data").toArray();
    // The rows are indexed up to 2 below, so a shorter page has to stop the test here.
    ASSERT_GE(first.size(), 3);
    EXPECT_EQ(first[0].toObject().value("bkId").toString(), arrived);
    EXPECT_EQ(first[0].toObject().value("status").toInt(), 3);
    EXPECT_EQ(first[1].toObject().value("bkId").toString(), earlier);
    EXPECT_NE(first[2].toObject().value("bkId").toString(), arrived);
}

} // namespace
