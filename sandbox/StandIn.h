#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace sandbox {

// One multipart part as it arrived.
struct RecordedPart {
    QString name;
    QString filename;
    QByteArray contentType;
    QByteArray bytes;
};

// One request as it arrived, for a test to read back.
struct RecordedRequest {
    QString method;
    QString path;                           // decoded, without the query
    QByteArray target;                      // raw: path and query as sent
    QByteArray query;                       // raw, without "?"
    QByteArray body;                        // raw (empty for multipart: see parts)
    QByteArray contentType;
    QList<QPair<QByteArray, QByteArray>> headers;   // names as sent
    QList<QPair<QString, QString>> queryFields;     // decoded, in order
    QList<QPair<QString, QString>> form;            // decoded form body, in order
    QList<RecordedPart> parts;                      // multipart body, in order
    int remotePort = 0;                             // the client's end of the connection

    QByteArray header(const QByteArray &name) const;   // first of that name, any case
    bool hasHeader(const QByteArray &name) const;
    // A field of the query or the form body (the first of that name); null if absent.
    QString field(const QString &name) const;
    bool hasField(const QString &name) const;
    QStringList fieldNames() const;                    // query then form, in order
};

// What a scripted path answers.
struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    std::chrono::milliseconds delay{0};             // before answering; cut short by stop()
    QList<QPair<QByteArray, QByteArray>> headers;
    // When set, the body goes out one byte per interval (its length announced first),
    // until it is all out, the client goes or the stand-in stops.
    std::chrono::milliseconds trickle{0};

    static Reply json(const QByteArray &body, int status = 200);
    static Reply success();                         // {"success":true,"code":0,"msg":""}
    // The service's envelope: "success", "code" 0 or 1 and the "msg".
    static Reply answer(bool success, const QString &msg);
    static Reply refusal(const QString &msg) { return answer(false, msg); }
    // The body with "success" true, "code" 0 and a "msg" ("" unless the body has one).
    static Reply succeeded(QJsonObject body = {});
};

// An HTTP server on loopback in a thread of its own, standing in for the peers of
// the app. The carpool service lives under "/api/": a test scripts each path's
// reply (or a handler) and reads back every request that arrived, from any thread.
// Other peers add their own routes under their prefixes ("/push/", "/map/",
// "/store/", "/img/"), either with mount() or straight on server(); requests to
// them are recorded too.
//
// It owns its port (a second stand-in on it fails to start), refuses bodies over
// maxBodyBytes (413) and bodies of unknown length (411), and gives a client that
// stalls mid-request a short read timeout. Every path with an "admin" segment
// ("/admin/book", "/push/admin/send") answers only requests that carry the run's
// secret (AdminSecret, published when it starts) and no foreign Origin: 403 else.
//
//     StandIn service;
//     service.start();                                   // a free port
//     AppSettings::current().ServerBaseURL = service.serviceUrl();
//     service.reply("usr/login.shtml", Reply::json(R"({"success":true})"));
//     ... service.requests() ...
class StandIn {
public:
    using Handler = std::function<Reply(const RecordedRequest &request)>;

    static constexpr const char *servicePrefix = "/api/";
    // A registration's four document photos fit many times over.
    static constexpr std::size_t maxBodyBytes = 16 * 1024 * 1024;
    // How much of the latest requests requests() keeps; the last one whatever its size.
    static constexpr std::size_t recordedBytesBudget = 32 * 1024 * 1024;

    StandIn();
    ~StandIn();                             // stops
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

    // Listens on host:port (0 = a free port), publishes the admin secret and serves in
    // a thread; false, with startError() set, when the port cannot be had (another
    // listens there) or the secret cannot be written.
    bool start(const std::string &host = "127.0.0.1", int port = 0);
    // Why start() failed: "cannot listen on 127.0.0.1:18480: address already in use".
    QString startError() const;
    // Ends waiting delays and streams, stops serving and joins the thread.
    void stop();
    bool isRunning() const;
    bool isStopping() const;

    int port() const;
    QString baseUrl() const;                // "http://127.0.0.1:<port>/"
    QString serviceUrl() const;             // baseUrl() + "api/"
    // This run's secret, which the admin paths require in the AdminSecret header.
    const std::string &adminSecret() const;

    // The reply to a path of the service ("usr/login.shtml"); replaces an earlier one.
    void reply(const QString &servicePath, Reply reply);
    void handle(const QString &servicePath, Handler handler);
    void forget(const QString &servicePath);
    // The reply of any service path not scripted (default: 404, empty body).
    void replyToOthers(Reply reply);
    // Off: bodies go out as they are even to clients that accept compressed ones
    // (default on: compressible types are compressed when the client accepts it).
    void setCompression(bool on);

    // Routes of other peers; add them before start(). mount() sends every request
    // below a prefix ("/push/") to a handler; server() takes any route of cpp-httplib
    // (streams of server-sent events, for example), but leave its pre- and
    // post-routing handlers and its logger alone: they do the recording.
    void mount(const std::string &prefix, Handler handler);
    httplib::Server &server();
    // Run at the start of stop(), before the server shuts down: for peers whose
    // streams must end first.
    void onStop(std::function<void()> hook);

    // Waits up to the given time; returns early (false) when stopping.
    bool sleepUnlessStopping(std::chrono::milliseconds duration) const;

    // The latest requests, oldest first, as many as fit recordedBytesBudget.
    std::vector<RecordedRequest> requests() const;
    // Those whose path is servicePrefix + servicePath.
    std::vector<RecordedRequest> requestsTo(const QString &servicePath) const;
    // How many arrived since the start or clearRequests(), whether still kept or not.
    int requestCount() const;
    void clearRequests();
    // The requests whose replies have gone out (written whole, or the client gone),
    // all of them and those to servicePrefix + servicePath; cleared with the requests.
    int answeredCount() const;
    int answeredTo(const QString &servicePath) const;

private:
    void addRoutes(const std::string &prefix, std::function<Reply(const RecordedRequest &)> route);
    Reply serviceReply(const RecordedRequest &request);
    void answer(const Reply &reply, httplib::Response &response) const;
    void record(RecordedRequest request);
    // Answers a request that must not be served (an admin path without the secret or
    // from a web page, a body of unknown length); false for one that may go on.
    bool refused(const httplib::Request &request, httplib::Response &response) const;

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::string m_host;
    const std::string m_secret;
    QString m_secretFile;                   // published, until stop() withdraws it
    QString m_startError;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_wake;
    bool m_stopping = false;
    bool m_compress = true;
    std::map<QString, Handler> m_service;                   // by service path
    Reply m_others;
    std::vector<std::function<void()>> m_stopHooks;
    std::deque<RecordedRequest> m_requests;
    std::size_t m_recordedBytes = 0;
    int m_arrived = 0;
    std::map<QString, int> m_answered;                      // by path
};

} // namespace sandbox
