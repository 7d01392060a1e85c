#include "account/DocumentUpload.h"
#include "net/HttpUtil.h"
#include "platform/AppSettings.h"
#include "sandbox/StandIn.h"
#include "support/ManualClock.h"
#include "support/StandInFixture.h"
#include "support/TempFilePaths.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/stat.h>

#include <optional>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace vantro;
using namespace vantro::test;
using namespace std::chrono_literals;

namespace {

int modeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// What the completion received.
struct Outcome {
    QString error;
    QVariantMap reply;
};

// A registration's fields and four small photos, each with bytes of its own.
QVariantMap registrationFields()
{
    return {{"area", "郑州"}, {"code", "482913"}, {"driName", "李师傅"}, {"ln", "豫A12345"},
            {"mobile", "13900139000"}, {"pwd", "s3cret!"}, {"seats", "4"}, {"usrName", "李师傅"}};
}

std::vector<DocumentUpload::Photo> fourPhotos()
{
    std::vector<DocumentUpload::Photo> photos;
    for (const QString &part : DocumentUpload::documentParts())
        photos.push_back({part, QByteArray("\xFF\xD8\xFF\xE0", 4) + part.toLatin1() + QByteArray(300, 'j') + "\xFF\xD9"});
    return photos;
}

class DocumentUploadTest : public StandInFixture {
protected:
    // Sends and waits for the completion.
    Outcome upload(const QVariantMap &fields, const std::vector<DocumentUpload::Photo> &photos,
                   const QString &path = QStringLiteral("usr/addDriver.shtml"))
    {
        std::optional<Outcome> outcome;
        DocumentUpload::send(path, fields, photos, [&](const QString &error, const QVariantMap &reply) {
            EXPECT_FALSE(outcome) << "a second completion";
            outcome = Outcome{error, reply};
        });
        EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(Outcome{QStringLiteral("no completion"), {}});
    }

    QString temporaryDir() const { return paths().libraryDir() + QStringLiteral("/tmp"); }
    QStringList photosLeft() const { return QDir(temporaryDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot); }
};

TEST_F(DocumentUploadTest, TheBodyIsTheFieldsInOrderThenThePhotoWithItsFileName)
{
    // A listener of our own sees the bytes exactly as they went out.
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    AppSettings::current().ServerBaseURL = QStringLiteral("http://127.0.0.1:%1/api/").arg(listener.serverPort());
    QByteArray received;
    QTcpSocket *peer = nullptr;
    QObject::connect(&listener, &QTcpServer::newConnection, &listener, [&] {
        peer = listener.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, peer, [&] { received += peer->readAll(); });
    });
    const auto headersEnd = [&] { return received.indexOf("\r\n\r\n"); };
    const auto header = [&](const QByteArray &name) {
        for (const QByteArray &line : received.left(headersEnd()).split('\n'))
            if (line.toLower().startsWith(name.toLower() + ':'))
                return line.mid(name.size() + 1).trimmed();
        return QByteArray();
    };

    std::optional<Outcome> outcome;
    const QByteArray photo("\xFF\xD8photo\r\n--\xFF\xD9", 13);
    DocumentUpload::send(QStringLiteral("usr/addDriver.shtml"), {{"seats", 4}, {"name", "李 师傅&"}},
                         {{QStringLiteral("licImg"), photo}},
                         [&](const QString &error, const QVariantMap &reply) { outcome = Outcome{error, reply}; });
    ASSERT_TRUE(waitUntil([&] {
        return headersEnd() > 0 && received.size() - headersEnd() - 4 >= header("Content-Length").toLongLong();
    }));

    EXPECT_TRUE(received.startsWith("POST /api/usr/addDriver.shtml HTTP/1.1\r\n")) << received.left(80).toStdString();
    const QByteArray type = header("Content-Type");
    const QRegularExpressionMatch boundary =
        QRegularExpression(QStringLiteral("^multipart/form-data; boundary=(Boundary\\+[0-9A-F]{16})$")).match(QString::fromLatin1(type));
    ASSERT_TRUE(boundary.hasMatch()) << type.toStdString();
    const QByteArray b = boundary.captured(1).toLatin1();
    const QByteArray name = QString::asprintf("%lld.000000.jpg", clock().now().toMSecsSinceEpoch() / 1000).toLatin1();
    ASSERT_EQ(clock().now().toMSecsSinceEpoch() % 1000, 0) << "the name below is whole seconds";
    const QByteArray expected = "--" + b + "\r\n"
                                "Content-Disposition: form-data; name=\"name\"\r\n\r\n"
                                + QStringLiteral("李 师傅&").toUtf8() + "\r\n"
                                "--" + b + "\r\n"
                                "Content-Disposition: form-data; name=\"seats\"\r\n\r\n"
                                "4\r\n"
                                "--" + b + "\r\n"
                                "Content-Disposition: form-data; name=\"licImg\"; filename=\"" + name + "\"\r\n"
                                "Content-Type: image/jpeg\r\n\r\n"
                                + photo + "\r\n"
                                "--" + b + "--\r\n";
    EXPECT_EQ(received.mid(headersEnd() + 4), expected);
    EXPECT_EQ(header("Content-Length"), QByteArray::number(expected.size()));

    peer->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 13\r\n\r\n{\"success\":1}");
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->error, QString());
    EXPECT_TRUE(DocumentUpload::isAccepted(outcome->reply));
}

TEST_F(DocumentUploadTest, TheStandInGetsTheHeadersFieldsAndTheFilesBytes)
{
    logIn();    // a logged-in driver's token does not ride along
    service().reply(QStringLiteral("usr/addDriver.shtml"), sandbox::Reply::json(R"({"success":1,"message":"注册成功"})"));
    const std::vector<DocumentUpload::Photo> photos = fourPhotos();
    ASSERT_EQ(upload(registrationFields(), photos).error, QString());
    ASSERT_EQ(upload(registrationFields(), photos).error, QString());

    const auto requests = service().requestsTo(QStringLiteral("usr/addDriver.shtml"));
    ASSERT_EQ(requests.size(), 2u);
    const QRegularExpression typeForm(QStringLiteral("^multipart/form-data; boundary=Boundary\\+[0-9A-F]{16}$"));
    const QRegularExpression nameForm(QStringLiteral("^\\d+\\.\\d{6}\\.jpg$"));
    for (const sandbox::RecordedRequest &request : requests) {
        EXPECT_EQ(request.method, QStringLiteral("POST"));
        EXPECT_TRUE(typeForm.match(QString::fromLatin1(request.header("Content-Type"))).hasMatch())
            << request.header("Content-Type").toStdString();
        EXPECT_EQ(request.header("Accept-Language"), HttpUtil::acceptLanguage());
        EXPECT_EQ(request.header("User-Agent"), HttpUtil::userAgent());
        QStringList names;
        QSet<QString> fileNames;
        for (const sandbox::RecordedPart &part : request.parts)
            names << part.name;
        EXPECT_EQ(names, QStringList({"area", "code", "driName", "ln", "mobile", "pwd", "seats", "usrName", "licImg",
                                      "carImg", "idImg", "insureImg"}));
        ASSERT_EQ(request.parts.size(), 12);
        EXPECT_EQ(QString::fromUtf8(request.parts[7].bytes), QStringLiteral("李师傅"));
        for (int i = 0; i < 4; ++i) {
            const sandbox::RecordedPart &part = request.parts[8 + i];
            EXPECT_EQ(part.contentType, "image/jpeg");
            EXPECT_TRUE(nameForm.match(part.filename).hasMatch()) << part.filename.toStdString();
            fileNames.insert(part.filename);
            EXPECT_EQ(part.bytes, photos[std::size_t(i)].jpeg) << part.name.toStdString();
        }
        EXPECT_EQ(fileNames.size(), 4) << "four photos written in one moment keep apart";
    }
    EXPECT_NE(requests[0].header("Content-Type"), requests[1].header("Content-Type")) << "a new boundary each time";
    EXPECT_TRUE(photosLeft().isEmpty()) << photosLeft().join(' ').toStdString();
}

TEST_F(DocumentUploadTest, EachReplyGivesItsErrorOrItsFieldsAndNoPhotoStays)
{
    using sandbox::Reply;
    const auto typed = [](int status, const QByteArray &body, const QByteArray &type) {
        Reply reply = Reply::json(body, status);
        reply.contentType = type;
        return reply;
    };
    struct Case {
        const char *what;
        Reply reply;
        const char *error;      // as it begins; "" for a reply
        bool accepted;
        const char *message;
    } const cases[] = {
        {"the number 1", Reply::json(R"({"success":1,"message":"注册成功"})"), "", true, "注册成功"},
        {"the text 1", Reply::json(R"({"success":"1"})"), "", true, ""},
        {"true", Reply::json(R"({"success":true})"), "", true, ""},
        {"a text beginning with 1", Reply::json(R"({"success":"1 ok"})"), "", true, ""},
        {"0 with a message", Reply::json(R"({"success":0,"message":"该手机号已注册"})"), "", false, "该手机号已注册"},
        {"0 without a message", Reply::json(R"({"success":0})"), "", false, ""},
        {"2", Reply::json(R"({"success":2})"), "", false, ""},
        {"an empty body", Reply::json(""), "", false, ""},
        {"a blank", Reply::json(" "), "", false, ""},
        {"a list", Reply::json(R"([{"success":1}])"), "", false, ""},
        {"a JSON type with its charset", typed(200, R"({"success":1})", "text/json; charset=utf-8"), "", true, ""},
        {"status 500", Reply::json(R"({"success":1})", 500), "Request failed: Internal Server Error (500)", false, ""},
        {"a redirect, not followed", typed(302, "", "text/html"), "Request failed: Found (302)", false, ""},
        {"a web page", typed(200, "<html></html>", "text/html; charset=utf-8"),
         "Request failed: unacceptable content-type: text/html", false, ""},
        {"not JSON", Reply::json("{\"success\":1"), "?", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        service().reply(QStringLiteral("usr/addDriver.shtml"), c.reply);
        const Outcome outcome = upload(registrationFields(), fourPhotos());
        if (QByteArray(c.error) == "?") {
            EXPECT_FALSE(outcome.error.isEmpty());
        } else {
            EXPECT_EQ(outcome.error, QString::fromUtf8(c.error));
        }
        EXPECT_EQ(DocumentUpload::isAccepted(outcome.reply), c.accepted);
        EXPECT_EQ(outcome.reply.value("message").toString(), QString::fromUtf8(c.message));
        EXPECT_TRUE(photosLeft().isEmpty()) << photosLeft().join(' ').toStdString();
    }
}

TEST_F(DocumentUploadTest, ATrickleEndsAtTheWholeDeadlineAndARefusedConnectionSaysSo)
{
    sandbox::Reply trickle = sandbox::Reply::json(QByteArray(64, ' ') + R"({"success":1})");
    trickle.trickle = 200ms;
    service().reply(QStringLiteral("usr/addDriver.shtml"), trickle);
    std::optional<Outcome> outcome;
    DocumentUpload::send(QStringLiteral("usr/addDriver.shtml"), registrationFields(), fourPhotos(),
                         [&](const QString &error, const QVariantMap &reply) { outcome = Outcome{error, reply}; });
    ASSERT_TRUE(waitUntil([&] { return service().requestCount() == 1; }));
    // While it runs the photos are there, the owner's alone.
    EXPECT_EQ(modeOf(temporaryDir()), 0700);
    const QStringList during = photosLeft();
    EXPECT_EQ(during.size(), 4);
    for (const QString &file : during)
        EXPECT_EQ(modeOf(QDir(temporaryDir()).filePath(file)), 0600) << file.toStdString();

    clock().advance(119s);
    EXPECT_FALSE(outcome) << "not yet two minutes";
    clock().advance(1s);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->error, QStringLiteral("The request timed out."));
    EXPECT_TRUE(photosLeft().isEmpty());

    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    AppSettings::current().ServerBaseURL = QStringLiteral("http://127.0.0.1:%1/api/").arg(port);
    const Outcome refused = upload(registrationFields(), fourPhotos());
    EXPECT_EQ(refused.error, QStringLiteral("Connection refused"));
    EXPECT_TRUE(photosLeft().isEmpty());
}

TEST_F(DocumentUploadTest, APhotoThatCannotBeWrittenSendsNothingAndNoFileOutsideIsTouched)
{
    // The folder is somebody's link elsewhere: never followed.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), temporaryDir()));
    const Outcome linked = upload(registrationFields(), fourPhotos());
    EXPECT_FALSE(linked.error.isEmpty());
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    EXPECT_EQ(service().requestCount(), 0);
    ASSERT_TRUE(QFile::remove(temporaryDir()));

    // A link standing where the first photo's name falls is neither followed nor
    // replaced: the photo moves on a microsecond.
    ASSERT_TRUE(QDir().mkpath(temporaryDir()));
    const QString outside = elsewhere.filePath(QStringLiteral("keep.txt"));
    QFile keep(outside);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("mine");
    keep.close();
    const QString first = QString::asprintf("%lld.000000.jpg", clock().now().toMSecsSinceEpoch() / 1000);
    ASSERT_TRUE(QFile::link(outside, QDir(temporaryDir()).filePath(first)));
    service().reply(QStringLiteral("usr/addDriver.shtml"), sandbox::Reply::json(R"({"success":1})"));
    ASSERT_EQ(upload(registrationFields(), fourPhotos()).error, QString());
    QFile kept(outside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "mine");
    const auto requests = service().requestsTo(QStringLiteral("usr/addDriver.shtml"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].parts.at(8).filename, first);
    EXPECT_EQ(photosLeft(), QStringList{first}) << "only the stranger's link stays";

    // The folder emptied as a launch does it.
    paths().emptyTemporaryDir();
    EXPECT_TRUE(photosLeft().isEmpty());
    EXPECT_TRUE(QFile::exists(outside));
}

TEST_F(DocumentUploadTest, AWiderFolderIsMadeOwnerOnlyAndAnAbortedUploadLeavesNothing)
{
    ASSERT_TRUE(QDir().mkpath(temporaryDir()));
    ASSERT_EQ(::chmod(QFile::encodeName(temporaryDir()).constData(), 0755), 0);
    sandbox::Reply slow = sandbox::Reply::json(R"({"success":1})");
    slow.delay = 5s;
    service().reply(QStringLiteral("usr/addDriver.shtml"), slow);
    bool completed = false;
    DocumentUpload::send(QStringLiteral("usr/addDriver.shtml"), registrationFields(), fourPhotos(),
                         [&](const QString &, const QVariantMap &) { completed = true; });
    ASSERT_TRUE(waitUntil([&] { return service().requestCount() == 1; }));
    EXPECT_EQ(modeOf(temporaryDir()), 0700);
    EXPECT_EQ(photosLeft().size(), 4);

    // As between tests: the upload ends unheard, and its photos go with it.
    HttpUtil::abortAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(photosLeft().isEmpty()) << photosLeft().join(' ').toStdString();
    clock().advance(120s);
    EXPECT_FALSE(completed);
}

} // namespace
