#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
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
};

// An HTTP server on loopback in a thread of its own, standing in for the peers of
// the app. The carpool service lives under "/api/": a test scripts each path's
// reply (or a handler) and reads back every request that arrived, from any thread.
// Other peers add their own routes under their prefixes ("/push/", "/map/",
// "/store/", "/img/"), either with mount() or straight on server(); requests to
// them are recorded too.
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

    StandIn();
    ~StandIn();                             // stops
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

    // Listens on host:port (0 = a free port) and serves in a thread; false when the
    // port cannot be had.
    bool start(const std::string &host = "127.0.0.1", int port = 0);
    // Ends waiting delays and streams, stops serving and joins the thread.
    void stop();
    bool isRunning() const;
    bool isStopping() const;

    int port() const;
    QString baseUrl() const;                // "http://127.0.0.1:<port>/"
    QString serviceUrl() const;             // baseUrl() + "api/"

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

    std::vector<RecordedRequest> requests() const;
    // Those whose path is servicePrefix + servicePath.
    std::vector<RecordedRequest> requestsTo(const QString &servicePath) const;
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

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    std::string m_host;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_wake;
    bool m_stopping = false;
    bool m_compress = true;
    std::map<QString, Handler> m_service;                   // by service path
    Reply m_others;
    std::vector<std::function<void()>> m_stopHooks;
    std::vector<RecordedRequest> m_requests;
    std::map<QString, int> m_answered;                      // by path
};

} // namespace sandbox
