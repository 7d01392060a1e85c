#include "platform/AppSettings.h"
#include "net/HttpUtil.h"
#include "net/JJLogFile.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/linux/QtClock.h"
#include "sandbox/StandIn.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "support/FakeReachability.h"
#include "support/LogFileReader.h"
#include "support/ManualClock.h"
#include "support/MemoryCredentialStore.h"
#include "support/StandInFixture.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QLocale>
#include <QNetworkReply>
#include <QRegularExpression>

#include <memory>

using namespace vantro;
using sandbox::Reply;
using vantro::test::LogFileReader;

namespace {

// The one text ng gets for HTTP errors, timeouts, refused connections, redirects and oversized
// replies; the cause is told apart in the log alone. A missing network has its own text. The comma
// is ASCII, and tests compare the whole string.
const QString serverFailure = QStringLiteral("服务器异常,请重试");
const QString expired = QStringLiteral("对不起用户已经过期，请登录后重新操作");

// What the callbacks of one request left behind. Calls are counted rather than flagged, so a
// request that ends twice shows up as a sum of 2.
template <class Model>
struct Outcome {
    int oks = 0;
    int ngs = 0;
    // Stays null after ok has run when the reply could not be mapped, so a test checks oks first
    // and the model separately.
    std::shared_ptr<Model> model;
    QString message;
    // Turns true at the first callback of either kind. It can't show that no second one follows;
    // tests that care spin the event loop and look at the sum again.
    bool done() const { return oks + ngs > 0; }
};

class RequestPath : public test::StandInFixture {
protected:
    template <class Model = BaseModel>
    std::shared_ptr<Outcome<Model>> start(const QString &path, const QVariantMap &fields,
                                          HttpRequestType type = HttpRequestType::Post, bool needToken = true)
    {
        // Both callbacks hold a share of the outcome, so one that runs after the test has dropped
        // its own pointer still writes to live memory.
        auto outcome = std::make_shared<Outcome<Model>>();
        HttpUtil::instance().startNormalAsyncAction<Model>(
            url(path), fields,
            [outcome](std::shared_ptr<Model> model) {
                ++outcome->oks;
                outcome->model = std::move(model);
            },
            [outcome](const QString &message) {
                ++outcome->ngs;
                outcome->message = message;
            },
            type, needToken);
        return outcome;
    }

    template <class Model = BaseModel>
    std::shared_ptr<Outcome<Model>> send(const QString &path, const QVariantMap &fields,
                                         HttpRequestType type = HttpRequestType::Post, bool needToken = true)
    {
        auto outcome = start<Model>(path, fields, type, needToken);
        // An EXPECT, because gtest's ASSERT macros can't be used in a function that returns a
        // value. If the wait runs out, the outcome comes back with both counts at 0 and the
        // caller's own checks on them fail too.
        EXPECT_TRUE(test::waitUntil([&] { return outcome->done(); }));
        return outcome;
    }

    // The single request the service recorded for this path. Another count fails the test, and
    // with none an empty record is returned so that front() is not called on an empty vector.
    sandbox::RecordedRequest only(const QString &path) const
    {
        const auto requests = service().requestsTo(path);
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? sandbox::RecordedRequest{} : requests.front();
    }
};

} // namespace

// Get and Delete carry their fields in the query with no body or content type; Post and Put carry
// the same encoded text as a form body with an empty query. The last case has a query in its path
// already, and the fields are joined to it with & after v=2.
TEST_F(RequestPath, EachRequestTypeSendsItsFieldsWhereTheServiceReadsThem)
{
    // Puts the default locale back by destructor, because a failed ASSERT leaves the test function
    // early.
    struct LocaleGuard {
        QLocale before;
        ~LocaleGuard() { QLocale::setDefault(before); }
    } guard;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    struct Case {
        HttpRequestType type;
        QString path;
        QByteArray method, query, body, contentType;
    } cases[] = {
        {HttpRequestType::Get, "usr/get.shtml", "GET", "Zeta=%E9%83%91%E5%B7%9E&a%2Bb=1%2B1%3D2&list[0]=x%20y&type=1", "", ""},
        {HttpRequestType::Post, "usr/post.shtml", "POST", "", "Zeta=%E9%83%91%E5%B7%9E&a%2Bb=1%2B1%3D2&list[0]=x%20y&type=1",
         "application/x-www-form-urlencoded"},
        {HttpRequestType::Put, "usr/put.shtml", "PUT", "", "Zeta=%E9%83%91%E5%B7%9E&a%2Bb=1%2B1%3D2&list[0]=x%20y&type=1",
         "application/x-www-form-urlencoded"},
        {HttpRequestType::Delete, "usr/delete.shtml", "DELETE", "Zeta=%E9%83%91%E5%B7%9E&a%2Bb=1%2B1%3D2&list[0]=x%20y&type=1", "", ""},
        {HttpRequestType::Get, "usr/get.shtml?v=2", "GET", "v=2&Zeta=%E9%83%91%E5%B7%9E&a%2Bb=1%2B1%3D2&list[0]=x%20y&type=1", "", ""},
    };
    // The fields are chosen for order and escaping. QVariantMap sorts by code point, so Zeta comes
    // before a+b, list[0] and type whatever the order here. In the expected text + becomes %2B, =
    // becomes %3D and a space %20, while the brackets of list[0] stay as they are.
    const QVariantMap fields{{"type", 1}, {"Zeta", "郑州"}, {"a+b", "1+1=2"}, {"list[0]", "x y"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method.toStdString() + " " + c.path.toStdString());
        service().clearRequests();
        // Replies are scripted by path without the query: usr/get.shtml?v=2 is registered as
        // usr/get.shtml.
        service().reply(c.path.section('?', 0, 0), Reply::success());
        // needToken is false, so no token field can join the expected text.
        const auto outcome = send(c.path, fields, c.type, false);
        ASSERT_EQ(outcome->oks, 1);
        const auto requests = service().requests();
        ASSERT_EQ(requests.size(), 1u);
        const sandbox::RecordedRequest &r = requests.front();
        EXPECT_EQ(r.method.toLatin1(), c.method);
        EXPECT_EQ(r.path, "/api/" + c.path.section('?', 0, 0));
        EXPECT_EQ(r.query, c.query);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.contentType, c.contentType);
        // The list comes from the default locale set above, with the weight falling by 0.1 per
        // entry.
        EXPECT_EQ(r.header("Accept-Language"), "zh-Hans-CN;q=1, zh-CN;q=0.9, zh;q=0.8");
        // The shape is name/version, then in parentheses three parts split by semicolons: one that
        // may not be empty, an iOS part, and a scale with exactly two decimals.
        EXPECT_TRUE(QRegularExpression(R"(^vantro-tests/1\.0\.0 \([^;()]+; iOS [^;()]*; Scale/\d\.\d\d\)$)")
                        .match(QString::fromLatin1(r.header("User-Agent")))
                        .hasMatch())
            << r.header("User-Agent").toStdString();
        EXPECT_EQ(r.field("Zeta"), "郑州");
    }
}

// Upper sorts before pwd because capitals have the lower code points. The & and = inside the
// password must be escaped, or the service would read s3cret as the whole value. Nobody is logged
// in, so no token is added although needToken is true.
TEST_F(RequestPath, LoginFieldsGoOutSortedByName)
{
    service().reply("usr/login.shtml", Reply::success());
    send("usr/login.shtml", {{"usrName", "13800138000"}, {"pwd", "s3cret&="}, {"type", 1}, {"Upper", 2.5}});
    EXPECT_EQ(only("usr/login.shtml").body, "Upper=2.5&pwd=s3cret%26%3D&type=1&usrName=13800138000");
}

TEST_F(RequestPath, DefaultHeaders)
{
    // Eight languages go in and six come out: weights run from 1 down to 0.5 in steps of 0.1, and
    // fr and ja, past the sixth place, are dropped.
    EXPECT_EQ(HttpUtil::acceptLanguageFor({"en-US", "en", "zh-Hans-CN", "zh-CN", "zh", "de", "fr", "ja"}),
              "en-US;q=1, en;q=0.9, zh-Hans-CN;q=0.8, zh-CN;q=0.7, zh;q=0.6, de;q=0.5");
    EXPECT_EQ(HttpUtil::acceptLanguageFor({"de-CH"}), "de-CH;q=1");
    // The C locale names no language, so English stands in for it.
    EXPECT_EQ(HttpUtil::acceptLanguageFor({"C"}), "en;q=1");

    const QString name = QCoreApplication::applicationName();
    // The name mixes Chinese and accented letters. The agent must come out in plain ASCII, with 车主
    // written as che zhu and the accents taken off.
    QCoreApplication::setApplicationName(QStringLiteral("车主Ünïcode"));
    const QByteArray agent = HttpUtil::userAgent();
    // The name is restored before the checks, so the later call to userAgent() also shows that the
    // agent made from the odd name is not served again.
    QCoreApplication::setApplicationName(name);
    EXPECT_TRUE(agent.startsWith("che zhuUnicode/1.0.0 (")) << agent.toStdString();
    for (const char c : agent)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    // Both are kept between requests, yet follow the name and the locale they are made of.
    EXPECT_TRUE(HttpUtil::userAgent().startsWith(name.toLatin1() + "/1.0.0 (")) << HttpUtil::userAgent().toStdString();
    // A default-constructed QLocale is a copy of the current default, kept here to be put back
    // after the two changes.
    const QLocale locale;
    QLocale::setDefault(QLocale(QStringLiteral("de_CH")));
    const QByteArray swiss = HttpUtil::acceptLanguage();
    QLocale::setDefault(QLocale(QStringLiteral("ja_JP")));
    const QByteArray japanese = HttpUtil::acceptLanguage();
    QLocale::setDefault(locale);
    EXPECT_TRUE(swiss.contains("de-CH;q=")) << swiss.toStdString();
    EXPECT_TRUE(japanese.contains("ja-JP;q=")) << japanese.toStdString();
}

// HttpUtil keeps its headers and the service's address between requests. Each step changes a
// source of them, namely locale, application name, version or base URL, and the next request must
// show the new value.
TEST_F(RequestPath, KeptHeadersAndAddressesFollowWhatTheyAreMadeOf)
{
    // Members are initialised when the object is made, before the changes below, and the
    // destructor restores them however the test ends.
    struct Restore {
        QLocale locale;
        QString name = QCoreApplication::applicationName();
        ~Restore()
        {
            QLocale::setDefault(locale);
            QCoreApplication::setApplicationName(name);
        }
    } restore;
    service().reply("usr/login.shtml", Reply::success());
    // Sends one request and returns its record. Earlier records are cleared first, so front() is
    // this request and not one made under the old settings.
    auto sent = [&] {
        service().clearRequests();
        EXPECT_EQ(send("usr/login.shtml", {})->oks, 1);
        const auto requests = service().requests();
        return requests.empty() ? sandbox::RecordedRequest{} : requests.front();
    };

    QLocale::setDefault(QLocale(QStringLiteral("de_CH")));
    EXPECT_TRUE(sent().header("Accept-Language").contains("de-CH;q="));
    QLocale::setDefault(QLocale(QStringLiteral("ja_JP")));
    QCoreApplication::setApplicationName(QStringLiteral("other-name"));
    AppSettings::current().AppVersion = QStringLiteral("2.3.4");
    const sandbox::RecordedRequest changed = sent();
    EXPECT_EQ(changed.header("Accept-Language"), "ja-Jpan-JP;q=1, ja-JP;q=0.9, ja;q=0.8");
    EXPECT_TRUE(changed.header("User-Agent").startsWith("other-name/2.3.4 (")) << changed.header("User-Agent").toStdString();
    // The content type must survive the change of the other headers.
    EXPECT_EQ(changed.contentType, "application/x-www-form-urlencoded");

    // The reachability test asks about the service's address as it stands now.
    const QString base = AppSettings::current().ServerBaseURL;
    // Nothing has to listen at this address: reachability is off, so the request fails inside
    // start and the host that was asked about is all that is checked.
    AppSettings::current().ServerBaseURL = QStringLiteral("http://127.0.0.9:1/api/");
    reachability().setReachable(false);
    const auto refused = start("usr/login.shtml", {});
    EXPECT_EQ(refused->ngs, 1);
    EXPECT_EQ(reachability().lastHost().host(), "127.0.0.9");
    AppSettings::current().ServerBaseURL = base;
    reachability().setReachable(true);
    EXPECT_EQ(sent().path, "/api/usr/login.shtml");
    EXPECT_EQ(reachability().lastHost().host(), "127.0.0.1");
}

// Fields reach the model by name and are converted to the member's type: status arrives as the
// text "1" and is compared as the number 1.
TEST_F(RequestPath, TheReplyIsMappedOntoTheCallersModel)
{
    service().reply("usr/login.shtml",
                    Reply::json(R"({"success":true,"status":"1","driver_name":"王师傅","seats":6,"token":"T9"})"));
    const auto outcome = send<OMLoginInfo>("usr/login.shtml", {{"usrName", "13800138000"}});
    ASSERT_EQ(outcome->oks, 1);
    EXPECT_EQ(outcome->ngs, 0);
    ASSERT_TRUE(outcome->model);
    EXPECT_TRUE(outcome->model->success);
    EXPECT_EQ(outcome->model->status, 1);
    EXPECT_EQ(outcome->model->driver_name, "王师傅");
    EXPECT_EQ(outcome->model->seats, 6);
    EXPECT_EQ(outcome->model->token, "T9");
}

// ok means that the service answered, not that it agreed. A refusal gives a model with success
// false; a body that is no JSON, has a msg of the wrong type, is HTML or is empty gives ok with a
// null model. Callers therefore have to test the pointer before reading it.
TEST_F(RequestPath, RefusalsAndRepliesThatDoNotMapStillReachOk)
{
    struct Case {
        Reply reply;
        bool model;
    } cases[] = {
        {Reply::json(R"({"success":false,"msg":"密码错误"})"), true},
        {Reply::json("not json"), false},
        {Reply::json(R"({"success":true,"msg":["not a text"]})"), false},
        {Reply{200, "<html></html>", "text/html", {}, {}}, false},
        {Reply{204, "", "", {}, {}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply.body.toStdString());
        service().reply("dri/getBk.shtml", c.reply);
        const auto outcome = send("dri/getBk.shtml", {{"bkId", "B1"}});
        EXPECT_EQ(outcome->oks, 1);
        EXPECT_EQ(outcome->ngs, 0);
        EXPECT_EQ(bool(outcome->model), c.model);
    }
}

// The status decides before the body is looked at: with a 500, even a body saying success true
// goes to ng, and it is not logged as a reply.
TEST_F(RequestPath, HttpErrorsAndTimeoutsFailWithTheServiceMessage)
{
    service().reply("dri/find.shtml", Reply::json(R"({"success":true,"msg":"ignored"})", 500));
    auto outcome = send("dri/find.shtml", {});
    EXPECT_EQ(outcome->ngs, 1);
    EXPECT_EQ(outcome->oks, 0);
    EXPECT_EQ(outcome->message, serverFailure);
    EXPECT_TRUE(LogFileReader::contains(QStringLiteral("RESPONSE ERROR:errorcode=%1,descroption:")
                                            .arg(int(QNetworkReply::InternalServerError))));
    EXPECT_FALSE(LogFileReader::contains("RESPONSE DRIVER-JSON"));

    service().forget("dri/find.shtml");     // unscripted: 404
    outcome = send("dri/find.shtml", {});
    EXPECT_EQ(outcome->message, serverFailure);

    AppSettings::current().requestTimeoutMs = 200;
    // The platform's clock stands still in this test, so the deadline for the whole request can't
    // fall. What ends this one after 200 ms is the transfer timeout, long before the reply's 30
    // seconds are up.
    Reply slow = Reply::success();
    slow.delay = std::chrono::seconds(30);
    service().reply("dri/stop.shtml", slow);
    outcome = send("dri/stop.shtml", {});
    EXPECT_EQ(outcome->ngs, 1);
    EXPECT_EQ(outcome->oks, 0);
    EXPECT_EQ(outcome->message, serverFailure);
    // A silent transfer ends in real time, whatever the platform's clock says.
    EXPECT_TRUE(LogFileReader::contains(QStringLiteral("RESPONSE ERROR:errorcode=%1,descroption:Operation canceled")
                                            .arg(int(QNetworkReply::OperationCanceledError))));

    // Bytes that keep coming, each well within the timeout, keep the transfer going
    // past it.
    AppSettings::current().requestTimeoutMs = 400;
    Reply trickling = Reply::success();
    trickling.trickle = std::chrono::milliseconds(25);
    service().reply("dri/slow.shtml", trickling);
    outcome = send("dri/slow.shtml", {});
    EXPECT_EQ(outcome->oks, 1);
    EXPECT_EQ(outcome->ngs, 0);
}

TEST_F(RequestPath, ConnectionRefusedFails)
{
    const QString base = AppSettings::current().ServerBaseURL;
    service().stop();
    const auto outcome = send("dri/find.shtml", {});
    EXPECT_EQ(outcome->ngs, 1);
    EXPECT_EQ(outcome->message, serverFailure);
    EXPECT_TRUE(LogFileReader::contains(
        QStringLiteral("RESPONSE ERROR:errorcode=%1,").arg(int(QNetworkReply::ConnectionRefusedError))));
}

// ng is called inside startNormalAsyncAction, so a caller must be ready for it before the call
// returns. The request is dropped before it is logged, which is why the log stays empty, but the
// reachability check has already been given the service's host.
TEST_F(RequestPath, WithoutANetworkNgRunsAtOnceAndNothingHappens)
{
    reachability().setReachable(false);
    const auto outcome = start("usr/login.shtml", {{"usrName", "138"}});
    EXPECT_EQ(outcome->ngs, 1);         // before startNormalAsyncAction returned
    EXPECT_EQ(outcome->message, QStringLiteral("当前网络不可用"));
    // Gives a request or second callback queued by mistake the time to show itself.
    test::spinEventLoop(std::chrono::milliseconds(100));
    EXPECT_EQ(outcome->oks, 0);
    EXPECT_EQ(outcome->ngs, 1);
    EXPECT_EQ(service().requestCount(), 0);
    EXPECT_TRUE(LogFileReader::bytes().isEmpty());
    EXPECT_EQ(reachability().lastHost().host(), "127.0.0.1");
}

// 4 is outside the enum's known types. Unlike the case without a network, the request line is
// already written when the type is turned down, so the log holds that one message and no response
// line.
TEST_F(RequestPath, AnUnknownRequestTypeIsLoggedNotSentAndFails)
{
    const auto outcome = start("usr/login.shtml", {{"usrName", "138"}}, static_cast<HttpRequestType>(4));
    EXPECT_EQ(outcome->ngs, 1);
    EXPECT_EQ(outcome->message, serverFailure);
    test::spinEventLoop(std::chrono::milliseconds(100));
    EXPECT_EQ(outcome->oks, 0);
    EXPECT_EQ(outcome->ngs, 1);
    EXPECT_EQ(service().requestCount(), 0);
    const QStringList messages = LogFileReader::messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("REQUEST URL:%1,param:{usrName=138}").arg(url("usr/login.shtml"))));
}

// The session ends only if success is false and msg equals the expiry text to the character, with
// its full-width comma. The same words with an ASCII comma, or with success true, leave the user
// logged in. In each case the caller still gets ok with a model.
TEST_F(RequestPath, OnlyTheExactExpiryRefusalEndsTheSession)
{
    struct Case {
        const char *name;
        QByteArray reply;
        bool loggedInAfter;
    } cases[] = {
        {"full-width comma", R"({"success":false,"msg":"对不起用户已经过期，请登录后重新操作"})", false},
        {"ASCII comma", R"({"success":false,"msg":"对不起用户已经过期,请登录后重新操作"})", true},
        {"success true", R"({"success":true,"msg":"对不起用户已经过期，请登录后重新操作"})", true},
        {"other refusal", R"({"success":false,"msg":"余额不足"})", true},
        {"no msg", R"({"success":false})", true},
    };
    int logouts = 0;
    QObject owner;
    notifications().addObserver(&owner, "kNoteLogout", [&](const QVariantMap &) { ++logouts; });
    credentials().setPassword("saved");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts logged in, since the first one ends the session.
        logIn();
        service().reply("dri/getDriInfo.shtml", Reply::json(c.reply));
        const auto outcome = send("dri/getDriInfo.shtml", {});
        EXPECT_EQ(outcome->oks, 1);
        ASSERT_TRUE(outcome->model);
        EXPECT_EQ(UserAction::isLogin(), c.loggedInAfter);
    }
    // Ending the session this way posts no kNoteLogout and keeps the saved password.
    EXPECT_EQ(logouts, 0);
    EXPECT_EQ(credentials().password(), "saved");
}

// The session's token is added when needToken is set and someone is logged in, and then replaces a
// token the caller passed. Otherwise the caller's fields go out untouched.
TEST_F(RequestPath, TheSessionTokenGoesAlongWhenAskedAndSomeoneIsLoggedIn)
{
    struct Case {
        const char *name;
        bool loggedIn, needToken;
        QVariantMap fields;
        QString token;      // null: no token field
    } cases[] = {
        {"logged out", false, true, {{"a", 1}}, QString()},
        {"logged out, caller's own", false, true, {{"token", "CALLER"}}, "CALLER"},
        {"logged in", true, true, {{"a", 1}}, "T-SESSION"},
        {"logged in, caller's replaced", true, true, {{"token", "CALLER"}}, "T-SESSION"},
        {"not asked", true, false, {{"a", 1}}, QString()},
        {"not asked, caller's own", true, false, {{"token", "CALLER"}}, "CALLER"},
    };
    service().reply("dri/find.shtml", Reply::success());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service().clearRequests();
        // Logs out first, because the session of the case before would otherwise carry over.
        UserAction::instance().setUserLoginInfo(nullptr);
        if (c.loggedIn)
            logIn();
        send("dri/find.shtml", c.fields, HttpRequestType::Post, c.needToken);
        const auto r = only("dri/find.shtml");
        EXPECT_EQ(r.field("token"), c.token);
        // A null QString equals an empty one, so the comparison above can't tell an absent token
        // from an empty one. Counting the names can, and it also catches a token sent twice.
        EXPECT_EQ(r.fieldNames().count("token"), c.token.isNull() ? 0 : 1);
    }
}

// Values are masked by field name, in the request's parameters and at any depth shown in the
// reply: top level, rows of a list and a nested object. Other values such as usrName, bkId and
// mobile stay readable. The masking touches the log text alone, not what is sent.
TEST_F(RequestPath, SecretsNeverReachTheLog)
{
    logIn("T-SESSION");
    service().reply("usr/login.shtml",
                    Reply::json(R"({"success":true,"token":"T-REPLY","data":[{"token":"T-ROW","name":"row"}],)"
                                R"("user":{"token":"T-DEEP","mobile":"138"}})"));
    send("usr/login.shtml",
         {{"usrName", "13800138000"}, {"pwd", "PASS-1"}, {"newPwd", "PASS-2"}, {"token", "T-CALLER"},
          {"code", "864209"}, {"bkId", "B7"}});
    const QStringList messages = LogFileReader::messages();
    ASSERT_EQ(messages.size(), 2);
    // The source line number is cut out of the message itself and put into the expected text, so
    // that editing HttpUtil doesn't break this check. The parameters are listed sorted by name.
    EXPECT_EQ(messages[0], QStringLiteral("HttpUtil::startNormalAsyncAction [Line %1] REQUEST URL:%2,param:{bkId=B7, "
                                          "code=***, newPwd=***, pwd=***, token=***, usrName=13800138000}")
                               .arg(messages[0].section("[Line ", 1).section(']', 0, 0), url("usr/login.shtml")));
    EXPECT_TRUE(messages[1].startsWith("HttpUtil::startNormalAsyncAction [Line "));
    EXPECT_TRUE(messages[1].endsWith(R"(RESPONSE DRIVER-JSON:,{"success":true,"token":"***","data":[{"token":"***",)"
                                     R"("name":"row"}],"user":{"token":"***","mobile":"138"}})"))
        << messages[1].toStdString();
    const QByteArray log = LogFileReader::bytes();
    for (const char *secret : {"PASS-1", "PASS-2", "T-CALLER", "T-SESSION", "864209", "T-REPLY", "T-ROW", "T-DEEP"})
        EXPECT_FALSE(log.contains(secret)) << secret;
    // The token itself still went to the service.
    EXPECT_EQ(only("usr/login.shtml").field("token"), "T-SESSION");
}

// a starts first but is answered 300 ms later, so b finishes while a is in flight. A reply handed
// out in order of starting would swap the two texts.
TEST_F(RequestPath, OverlappingRequestsEachGetTheirOwnReply)
{
    Reply slow = Reply::json(R"({"success":true,"msg":"slow"})");
    slow.delay = std::chrono::milliseconds(300);
    service().reply("a.shtml", slow);
    service().reply("b.shtml", Reply::json(R"({"success":true,"msg":"fast"})"));
    const auto a = start("a.shtml", {});
    const auto b = start("b.shtml", {});
    ASSERT_TRUE(test::waitUntil([&] { return a->done() && b->done(); }));
    ASSERT_TRUE(a->model && b->model);
    EXPECT_EQ(a->model->msg, "slow");
    EXPECT_EQ(b->model->msg, "fast");
}

// With Get the token and password are part of the URL, and Qt's error text for a failed transfer
// quotes the URL. Logging that text as it stands would reveal both.
TEST_F(RequestPath, AFailedRequestWithItsFieldsInTheQueryLogsNoSecret)
{
    logIn("T-SESSION");
    service().reply("usr/setEqNo.shtml", Reply::json(R"({"success":false})", 500));
    const auto outcome = send("usr/setEqNo.shtml", {{"no", "REG-1"}, {"pwd", "PASS-1"}}, HttpRequestType::Get);
    EXPECT_EQ(outcome->message, serverFailure);
    const QStringList messages = LogFileReader::messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[1].contains(QStringLiteral("RESPONSE ERROR:errorcode=%1,descroption:")
                                         .arg(int(QNetworkReply::InternalServerError))))
        << messages[1].toStdString();
    const QByteArray log = LogFileReader::bytes();
    for (const char *secret : {"T-SESSION", "PASS-1"})
        EXPECT_FALSE(log.contains(secret)) << secret << "\n" << log.toStdString();
    EXPECT_EQ(only("usr/setEqNo.shtml").field("token"), "T-SESSION");
}

// Following a redirect could carry the login fields to another host, so each of the five statuses
// ends in ng.
TEST_F(RequestPath, RedirectsFailAndAreNeverFollowed)
{
    sandbox::StandIn elsewhere;     // another host, as far as the client can tell
    if (!elsewhere.start("127.0.0.2"))
        GTEST_SKIP() << "cannot listen on 127.0.0.2, which stands for another host in this test";
    elsewhere.replyToOthers(Reply::json(R"({"success":true,"msg":"elsewhere"})"));
    logIn("T-SESSION");
    for (const int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        Reply moved = Reply::json("", status);
        moved.headers = {{"Location", (elsewhere.serviceUrl() + "usr/login.shtml").toUtf8()}};
        service().reply("usr/login.shtml", moved);
        const auto outcome = send("usr/login.shtml", {{"usrName", "13800138000"}, {"pwd", "PASS-1"}});
        EXPECT_EQ(outcome->ngs, 1);
        EXPECT_EQ(outcome->oks, 0);
        EXPECT_EQ(outcome->message, serverFailure);
        // Qt reports no network error for a redirect it doesn't follow, hence NoError as the code;
        // the status in the description is what names the cause.
        EXPECT_TRUE(LogFileReader::contains(QStringLiteral("RESPONSE ERROR:errorcode=%1,descroption:HTTP status %2")
                                                .arg(int(QNetworkReply::NoError))
                                                .arg(status)));
    }
    EXPECT_EQ(elsewhere.requestCount(), 0);
    // One request per status, so none was repeated either.
    EXPECT_EQ(service().requestsTo("usr/login.shtml").size(), 5u);
}

TEST_F(RequestPath, TheWholeRequestEndsAtItsDeadlineHoweverSlowlyTheBytesCome)
{
    const int timeout = 20'000;

    // A reply in time takes its deadline with it.
    service().reply("dri/fast.shtml", Reply::success());
    const auto fast = send("dri/fast.shtml", {});
    EXPECT_EQ(fast->oks, 1);
    // A finished request must take its deadline off the clock, or the advances below would reach
    // it.
    EXPECT_EQ(clock().pending(), 0);

    // One byte every 20 ms never leaves the transfer silent for long.
    Reply trickling = Reply::json(R"({"success":true,"msg":")" + QByteArray(4000, 'x') + R"("})");
    trickling.trickle = std::chrono::milliseconds(20);
    service().reply("dri/slow.shtml", trickling);
    const auto slow = start("dri/slow.shtml", {});
    // The request has to be at the service before the clock moves, so that the deadline ends a
    // transfer already under way.
    ASSERT_TRUE(test::waitUntil([&] { return service().requestsTo("dri/slow.shtml").size() == 1; }));
    // One millisecond short of the limit, at 19,999 ms, the request must still be running; the
    // next millisecond ends it. Sent in full, 4,025 bytes at 20 ms each would take about 80
    // seconds, so the reply can't end first.
    clock().advance(timeout - 1);
    test::spinEventLoop(std::chrono::milliseconds(100));
    EXPECT_FALSE(slow->done());
    clock().advance(1);
    ASSERT_TRUE(test::waitUntil([&] { return slow->done(); }));
    EXPECT_EQ(slow->ngs, 1);
    EXPECT_EQ(slow->message, serverFailure);
    EXPECT_TRUE(LogFileReader::contains(QStringLiteral("RESPONSE ERROR:errorcode=%1,descroption:Request timed out after %2 ms")
                                            .arg(int(QNetworkReply::OperationCanceledError))
                                            .arg(timeout)));
    // Aborting the transfer also makes Qt report it as finished, which must not lead to a second
    // callback.
    test::spinEventLoop(std::chrono::milliseconds(100));
    EXPECT_EQ(slow->oks + slow->ngs, 1);
    EXPECT_EQ(fast->oks + fast->ngs, 1);
}

TEST_F(RequestPath, OnTheProgramsOwnClockTheDeadlineEndsTheRequestOnce)
{
    // The program's clock and Qt's timers, as on the device: the deadline's timer
    // goes with the request it ends.
    Platform::get().clock = std::make_shared<QtClock>();
    // This sets both the silence limit and the deadline to 300 ms. A byte every 20 ms keeps the
    // first from falling, so the logged text must be the deadline's.
    AppSettings::current().requestTimeoutMs = 300;
    Reply trickling = Reply::json(R"({"success":true,"msg":")" + QByteArray(4000, 'x') + R"("})");
    trickling.trickle = std::chrono::milliseconds(20);
    service().reply("dri/slow.shtml", trickling);
    const auto slow = send("dri/slow.shtml", {});
    EXPECT_EQ(slow->ngs, 1);
    EXPECT_EQ(slow->message, serverFailure);
    EXPECT_TRUE(LogFileReader::contains(QStringLiteral("descroption:Request timed out after 300 ms")));

    // One in time leaves no timer to fall later (Qt would keep a single shot's timer,
    // a child of the event dispatcher, until it fell, its context long gone).
    service().reply("dri/fast.shtml", Reply::success());
    // Counted after the slow request has ended, so an equal count later means the fast request
    // left no timer of its own.
    const qsizetype timers = QAbstractEventDispatcher::instance()->children().size();
    EXPECT_EQ(send("dri/fast.shtml", {})->oks, 1);
    EXPECT_EQ(QAbstractEventDispatcher::instance()->children().size(), timers);
    // Longer than the 300 ms deadline, so a timer left behind would fall within this wait. The log
    // then holds two response lines, one for each request.
    test::spinEventLoop(std::chrono::milliseconds(500));
    EXPECT_EQ(slow->oks + slow->ngs, 1);
    EXPECT_EQ(LogFileReader::messages().filter(QStringLiteral("RESPONSE")).size(), 2);
}

// The limit is inclusive and counts the bytes after decompression: a run of x shrinks to far less
// than 200 KiB on the wire, yet 204,801 bytes fail compressed just as they do plain.
TEST_F(RequestPath, AReplyBeyondTheSizeLimitFails)
{
    const qint64 limit = 200 * 1024;
    AppSettings::current().maxReplyBytes = limit;
    // Builds a JSON reply of exactly the given size. The text around the padding takes 23 + 2
    // bytes, which is the 25 subtracted from the size where the length of msg is checked.
    auto sized = [](qint64 size) {
        const QByteArray head = R"({"success":true,"msg":")", tail = R"("})";
        return Reply::json(head + QByteArray(size - head.size() - tail.size(), 'x') + tail);
    };
    struct Case {
        const char *name;
        qint64 size;
        bool compressed;
        bool fails;
    } cases[] = {
        {"at the limit", limit, false, false},
        {"at the limit, compressed", limit, true, false},
        {"one byte over", limit + 1, false, true},
        {"one byte over, compressed", limit + 1, true, true},
        {"far over", 8 * limit, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service().setCompression(c.compressed);
        service().reply("dri/list.shtml", sized(c.size));
        const auto outcome = send("dri/list.shtml", {});
        EXPECT_EQ(outcome->ngs, c.fails ? 1 : 0);
        EXPECT_EQ(outcome->oks, c.fails ? 0 : 1);
        if (c.fails) {
            EXPECT_EQ(outcome->message, serverFailure);
        } else {
            ASSERT_TRUE(outcome->model);
            EXPECT_EQ(outcome->model->msg.size(), c.size - 25);
        }
    }
    EXPECT_TRUE(LogFileReader::contains(QStringLiteral("descroption:Reply larger than %1 bytes").arg(limit)));
}

// The log line is cut at 65,536 bytes, moved back to the start of a character when the cut would
// split one, and followed by a note of the full size. The caller's model still gets the whole
// reply.
TEST_F(RequestPath, TheReplyLogLineHoldsAtMostTheFirst64KiB)
{
    constexpr qsizetype kept = 64 * 1024;
    const QByteArray head = R"({"success":true,"msg":")", tail = R"("})";
    // A reply whose byte at offset `kept` is the given byte of a character.
    auto straddling = [&](const QString &character, int intoCharacter) {
        // Filler bytes shift the run of characters so that the cut falls where asked. For 中 (3
        // bytes) and 1: pad is 65,536 - 23 - 1 = 65,512, which leaves 1 filler and 21,837
        // characters ending at offset 65,535. The next character starts there, so offset 65,536 is
        // its second byte and 65,535 bytes are logged. Ten more characters take the reply past the
        // limit.
        const qsizetype width = character.toUtf8().size();
        const qsizetype pad = kept - head.size() - intoCharacter;
        return head + QByteArray(pad % width, 'a') + character.repeated(int(pad / width) + 10).toUtf8() + tail;
    };
    struct Case {
        const char *name;
        QByteArray reply;
        qsizetype loggedBytes;
    } cases[] = {
        {"exactly 64 KiB", head + QByteArray(kept - head.size() - tail.size(), 'a') + tail, kept},
        {"cut one byte into a three-byte character", straddling(QStringLiteral("中"), 1), kept - 1},
        {"cut two bytes into a three-byte character", straddling(QStringLiteral("中"), 2), kept - 2},
        {"cut three bytes into a four-byte character", straddling(QStringLiteral("😀"), 3), kept - 3},
        {"cut at a character", straddling(QStringLiteral("中"), 0), kept},
    };
    service().reply("dri/list.shtml", Reply::success());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service().reply("dri/list.shtml", Reply::json(c.reply));
        // A new log for each case, so that the two messages are this case's request and reply.
        JJLogFile::reCreate();
        const auto outcome = send("dri/list.shtml", {});
        ASSERT_TRUE(outcome->model);
        EXPECT_EQ(outcome->model->msg.toUtf8().size(), c.reply.size() - head.size() - tail.size());
        const QStringList messages = LogFileReader::messages();
        ASSERT_EQ(messages.size(), 2);
        const QString logged = messages[1].section(QStringLiteral("RESPONSE DRIVER-JSON:,"), 1);
        // A reply of exactly 64 KiB is whole, so it gets no note.
        const QString note = c.reply.size() > kept ? QStringLiteral(" ... (%1 bytes in all)").arg(c.reply.size()) : QString();
        EXPECT_EQ(logged, QString::fromUtf8(c.reply.first(c.loggedBytes)) + note);
        // Decoding half a character would leave U+FFFD in the text.
        EXPECT_FALSE(logged.contains(QChar::ReplacementCharacter));
    }
}

// An equal remote port means the same connection. The first reply sets a cookie, so the second and
// third requests are the ones that would return it.
TEST_F(RequestPath, RequestsShareOneKeptConnectionAndCarryNoCookies)
{
    Reply withCookie = Reply::success();
    withCookie.headers = {{"Set-Cookie", "JSESSIONID=S1; Path=/"}};
    service().reply("usr/login.shtml", withCookie);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(send("usr/login.shtml", {{"i", i}})->oks, 1);
    const auto requests = service().requests();
    ASSERT_EQ(requests.size(), 3u);
    for (const auto &r : requests) {
        EXPECT_EQ(r.remotePort, requests.front().remotePort);
        EXPECT_FALSE(r.hasHeader("Cookie"));
    }
}

// Aborted requests end silently: neither ok nor ng runs, so code that waits for a callback must
// not count on one after abortAll.
TEST_F(RequestPath, AbortAllEndsEveryRequestInFlightWithoutItsCallbacks)
{
    Reply slow = Reply::success();
    slow.delay = std::chrono::seconds(30);
    service().reply("dri/slow.shtml", slow);
    const auto post = start("dri/slow.shtml", {{"a", 1}});
    const auto get = start("dri/slow.shtml", {{"b", 2}}, HttpRequestType::Get);
    ASSERT_TRUE(test::waitUntil([&] { return service().requestsTo("dri/slow.shtml").size() == 2; }));
    // One deadline per request in flight; abortAll has to remove both along with the transfers.
    EXPECT_EQ(clock().pending(), 2);

    HttpUtil::abortAll();
    EXPECT_EQ(clock().pending(), 0);
    // Passes the time at which both deadlines would have fallen, to show that they are gone.
    clock().advance(20'000);
    test::spinEventLoop(std::chrono::milliseconds(100));
    EXPECT_FALSE(post->done());
    EXPECT_FALSE(get->done());

    // abortAll ends the requests of the moment, not HttpUtil's ability to make new ones.
    service().reply("dri/fast.shtml", Reply::success());
    EXPECT_EQ(send("dri/fast.shtml", {})->oks, 1);
}

TEST_F(RequestPath, ARequestWhoseDeadlinePassesBeforeItIsSentEndsOnceAndIsNeverSent)
{
    // As the banner request does when the clock moves right after the launch.
    for (const int status : {200, 404}) {
        SCOPED_TRACE(status);
        service().clearRequests();
        service().reply("sys/getAd.shtml", Reply::json(R"({"success":true})", status));
        const auto banner = start("sys/getAd.shtml", {});
        // No event loop turn has run since start, so nothing has gone out yet. advance() runs the
        // due deadline itself, which is why ng can be checked on the next line without waiting.
        clock().advance(std::chrono::seconds(20));
        EXPECT_EQ(banner->ngs, 1);
        EXPECT_EQ(banner->message, serverFailure);

        // A request made after it is answered; the ended one never went out.
        service().reply("dri/find.shtml", Reply::success());
        // Waiting for this reply turns the event loop, which would also send the ended request if
        // it were still queued.
        EXPECT_EQ(send("dri/find.shtml", {})->oks, 1);
        EXPECT_TRUE(service().requestsTo("sys/getAd.shtml").empty());
        EXPECT_EQ(banner->oks, 0);
        EXPECT_EQ(banner->ngs, 1);
        EXPECT_EQ(clock().pending(), 0);
    }
    EXPECT_TRUE(LogFileReader::contains(QStringLiteral("descroption:Request timed out after 20000 ms")));
}

// Whichever of the reply and the deadline comes first decides the outcome, and the loser must
// neither call back nor leave a deadline on the clock.
TEST_F(RequestPath, ADeadlineThatFallsAsTheReplyArrivesEndsTheRequestOnce)
{
    // The deadline falls after 0, 1, 2 ... turns of the event loop from the moment the
    // stand-in answered: before the reply is read, while it is, and after it ended.
    for (const int status : {200, 404}) {
        service().reply("dri/getBk.shtml", Reply::json(R"({"success":true,"msg":"in time"})", status));
        for (int turns = 0; turns < 12; ++turns) {
            SCOPED_TRACE(QStringLiteral("status %1, %2 turns").arg(status).arg(turns).toStdString());
            service().clearRequests();
            const auto outcome = start("dri/getBk.shtml", {});
            ASSERT_TRUE(test::waitUntil([&] { return service().requestsTo("dri/getBk.shtml").size() == 1; }));
            for (int i = 0; i < turns; ++i)
                QCoreApplication::processEvents();
            // Noted before the clock moves, since how many turns a reply needs is not fixed. If
            // the request had already ended, the 200 must have reached ok; if not, the deadline
            // wins and it must be ng. A 404 ends in ng either way.
            const bool endedBefore = outcome->done();
            clock().advance(std::chrono::seconds(20));
            ASSERT_TRUE(test::waitUntil([&] { return outcome->done(); }));
            service().reply("dri/find.shtml", Reply::success());
            // A full request after the race gives the event loop enough turns for a second
            // callback or a repeated send to appear before the counts are checked.
            EXPECT_EQ(send("dri/find.shtml", {})->oks, 1);

            EXPECT_EQ(outcome->oks + outcome->ngs, 1);
            if (status == 404 || !endedBefore) {
                EXPECT_EQ(outcome->ngs, 1);
            } else {
                ASSERT_TRUE(outcome->model);
                EXPECT_EQ(outcome->model->msg, "in time");
            }
            EXPECT_EQ(clock().pending(), 0);
            EXPECT_EQ(service().requestsTo("dri/getBk.shtml").size(), 1u);
        }
    }
}
