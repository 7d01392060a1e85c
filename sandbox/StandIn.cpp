/*
 * Runs a local HTTP server that records requests and answers them from handlers that can be
 * changed while it runs. A pre-routing check turns some requests away; the others go to a route
 * made by addRoutes(), which records the request, asks the handler and writes its Reply through
 * answer(), or to a route set directly on the server. m_mutex guards the handlers, the records,
 * the counters and the stop flag, and is released before a handler runs. start() binds, waits
 * until the server runs and then publishes the admin secret; stop() undoes this and also runs from
 * the destructor.
 */
#include "sandbox/StandIn.h"

#include "sandbox/AdminSecret.h"

#include <httplib.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <netdb.h>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace sandbox {

namespace {

// Set while a request is handled by our own routes, which record it themselves;
// the post-routing hook records every other one.
thread_local bool t_recorded = false;

// The value of one hexadecimal digit, or -1 for any other character, which formDecode() uses to
// recognise a broken escape.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QByteArray formDecode(std::string_view text)
{
    // Works on bytes and not on characters: a UTF-8 character may be spread over several escapes,
    // so the caller converts the text only after all of them are decoded.
    QByteArray out;
    out.reserve(qsizetype(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // "a+b%2Bc" becomes "a b+c". The plus sign is looked at in the raw text only, so one that
        // comes out of an escape stays a plus.
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            // A percent sign without two hexadecimal digits after it, as in "5%" or "%zz", is kept
            // as it stands.
            out += c;
        }
    }
    return out;
}

QList<QPair<QString, QString>> parseFields(const QByteArray &encoded)
{
    QList<QPair<QString, QString>> fields;
    if (encoded.isEmpty())
        return fields;
    // The text is split before it is decoded, so an escaped & or = inside a value does not cut it.
    // "a=1&&b&c=x=y" gives a with "1", b with an empty value and c with "x=y".
    for (const QByteArray &pair : encoded.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        const QByteArray name = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        fields.append({QString::fromUtf8(formDecode(name.toStdString())),
                       QString::fromUtf8(formDecode(value.toStdString()))});
    }
    return fields;
}

bool isForm(const QByteArray &contentType)
{
    // Tests the beginning only, because a charset parameter may follow the type.
    return contentType.trimmed().toLower().startsWith("application/x-www-form-urlencoded");
}

// Everything of a request but its body.
RecordedRequest describe(const httplib::Request &request)
{
    RecordedRequest r;
    r.method = QString::fromStdString(request.method);
    r.path = QString::fromStdString(request.path);
    r.target = QByteArray::fromStdString(request.target);
    // The query is cut from the raw target, still encoded, and parseFields() decodes it piece by
    // piece.
    const qsizetype question = r.target.indexOf('?');
    if (question >= 0)
        r.query = r.target.mid(question + 1);
    r.queryFields = parseFields(r.query);
    for (const auto &[name, value] : request.headers)
        r.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
    // header() searches r.headers, so this must come after the loop that fills them.
    r.contentType = r.header("Content-Type");
    r.remotePort = request.remote_port;
    return r;
}

void takeFilesOf(const httplib::Request &request, RecordedRequest &r)
{
    // For requests whose body httplib has read and split itself. Its container is sorted by part
    // name, so the order of arrival is not kept here.
    for (const auto &[name, file] : request.files)
        r.parts.append({QString::fromStdString(file.name), QString::fromStdString(file.filename),
                        QByteArray::fromStdString(file.content_type), QByteArray::fromStdString(file.content)});
}

// cpp-httplib listens with a backlog of five: a burst of connections beyond that waits
// for the clients to try their handshakes again, a second later, then three.
class WideServer : public httplib::Server {
public:
    // Calling listen() again on a socket that already listens changes its backlog. It needs the
    // bound socket, a protected member of the server, hence the derived class.
    void widenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

// Workers made as connections need them, up to a bound, then kept: a test's stand-in
// makes a few, and clients that stall mid-request cannot take every one of the program's.
class GrowingPool : public httplib::TaskQueue {
public:
    explicit GrowingPool(std::size_t limit) : m_limit(limit) {}

    void enqueue(std::function<void()> job) override
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back(std::move(job));
            // Each idle worker can take one waiting job, so a new one is made only when jobs
            // outnumber them: with one idle worker, the second waiting job starts another thread.
            // At the limit the job stays in the queue until a worker is done.
            if (m_jobs.size() > m_idle && m_workers.size() < m_limit) {
                m_workers.emplace_back([this] { work(); });
                // No wake-up is needed here, as the new worker looks at the queue before it waits.
                return;
            }
        }
        m_wake.notify_one();
    }

    void shutdown() override
    {
        std::vector<std::thread> workers;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_shutdown = true;
            // The threads are taken out under the lock but joined without it, because a worker
            // needs the mutex to see the flag and finish. This must run before the pool is
            // destroyed: destroying a thread that is not joined ends the program.
            workers.swap(m_workers);
        }
        m_wake.notify_all();
        for (std::thread &worker : workers)
            worker.join();
    }

private:
    void work()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                // The idle count and the queue change under the same lock, so enqueue() never
                // compares a count with a queue of another moment.
                ++m_idle;
                m_wake.wait(lock, [this] { return !m_jobs.empty() || m_shutdown; });
                --m_idle;
                // Empty at this point means shutdown. Jobs still waiting are run first, so
                // shutdown() returns only when the queue has been worked off.
                if (m_jobs.empty())
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            // Runs without the lock; otherwise the pool would handle one job at a time.
            job();
        }
    }

    const std::size_t m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_workers;
    std::size_t m_idle = 0;
    bool m_shutdown = false;
};

// Far more than the streams, delayed replies and stalled clients a machine's tests
// and programs hold at once.
constexpr std::size_t kMaxWorkers = 256;
// A client on this machine sends a request whole at once; one that stalls longer goes.
constexpr time_t kReadTimeoutSeconds = 2;

// SO_REUSEADDR alone (cpp-httplib's default adds SO_REUSEPORT, with which a second
// server shares the port and the kernel splits the connections between them).
void ownThePort(socket_t sock)
{
    // Also used by the probe in bindFailure(), so that the probe meets the same conditions as the
    // real server.
    const int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// Why host:port cannot be bound, as the system puts it ("address already in use").
QString bindFailure(const std::string &host, int port)
{
    // The server tells only that binding failed, not why. This binds a socket of its own in the
    // same way to get the system's error, and closes it again.
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo *found = nullptr;
    if (const int status = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); status != 0)
        return QString::fromLocal8Bit(::gai_strerror(status)).toLower();
    // Stays the answer when no bind fails here, for instance because the port has become free
    // since.
    QString failure = QStringLiteral("it cannot be bound");
    for (addrinfo *address = found; address; address = address->ai_next) {
        const int sock = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        if (sock < 0)
            continue;
        ownThePort(sock);
        const bool bound = ::bind(sock, address->ai_addr, address->ai_addrlen) == 0;
        // Saved before close(), which may set errno itself.
        const int error = errno;
        ::close(sock);
        if (!bound) {
            failure = QString::fromLocal8Bit(std::strerror(error));
            if (!failure.isEmpty())
                failure[0] = failure[0].toLower();
            break;
        }
    }
    ::freeaddrinfo(found);
    return failure;
}

bool isAdminPath(const std::string &path)
{
    // Found anywhere in the path, so admin paths below a mounted prefix count too: "/x/admin/y"
    // does, "/administrator" does not.
    return path.find("/admin/") != std::string::npos;
}

bool isLoopback(const std::string &address)
{
    return address.rfind("127.", 0) == 0 || address == "::1" || address.rfind("::ffff:127.", 0) == 0;
}

void refuse(httplib::Response &response, int status, const QString &error)
{
    response.status = status;
    response.set_header("Connection", "close");     // its body, if any, is not read
    response.set_content(QJsonDocument(QJsonObject{{QStringLiteral("error"), error}}).toJson(QJsonDocument::Compact)
                             .toStdString(),
                         "application/json");
}

std::size_t recordedSize(const RecordedRequest &r)
{
    // An estimate for the budget in record(), with a flat amount for the small parts. record()
    // adds it when a request comes in and subtracts it when the request is dropped, so it must
    // give the same number both times.
    std::size_t size = 512 + std::size_t(r.target.size() + r.body.size());
    for (const auto &[name, value] : r.headers)
        size += std::size_t(name.size() + value.size());
    for (const RecordedPart &part : r.parts)
        size += std::size_t(part.bytes.size());
    return size;
}

// Lets a prefix stand literally in a route pattern: "/a.b/" becomes "/a\.b/" and no longer matches
// "/axb/".
std::string regexEscaped(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    // Header names ignore case; of a repeated header the first one counts.
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    // Tells a header that is there but empty from one that is absent, which header() cannot.
    for (const auto &header : headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString RecordedRequest::field(const QString &name) const
{
    // The query is searched before the form, so a name that is in both gives the value from the
    // query.
    for (const auto &list : {queryFields, form})
        for (const auto &[key, value] : list)
            if (key == name)
                return value.isNull() ? QStringLiteral("") : value;
    return {};
}

bool RecordedRequest::hasField(const QString &name) const
{
    return !field(name).isNull();
}

QStringList RecordedRequest::fieldNames() const
{
    // Names come in the order sent, query first, and a repeated name is listed again.
    QStringList names;
    for (const auto &list : {queryFields, form})
        for (const auto &field : list)
            names << field.first;
    return names;
}

Reply Reply::json(const QByteArray &body, int status)
{
    Reply r;
    r.status = status;
    r.body = body;
    return r;
}

Reply Reply::success()
{
    return json(R"({"success":true,"code":0,"msg":""})");
}

Reply Reply::answer(bool success, const QString &msg)
{
    // The code follows from the flag: 0 for success, 1 for failure.
    return json(QJsonDocument(QJsonObject{{QStringLiteral("success"), success},
                                          {QStringLiteral("code"), success ? 0 : 1},
                                          {QStringLiteral("msg"), msg}})
                    .toJson(QJsonDocument::Compact));
}

Reply Reply::succeeded(QJsonObject body)
{
    // These two overwrite what the caller put in, while a msg of the caller's is kept.
    body.insert(QStringLiteral("success"), true);
    body.insert(QStringLiteral("code"), 0);
    if (!body.contains(QStringLiteral("msg")))
        body.insert(QStringLiteral("msg"), QString());
    return json(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

StandIn::StandIn() : m_server(std::make_unique<WideServer>()), m_secret(AdminSecret::make())
{
    // The reply for service paths without a handler, until replyToOthers() sets another.
    m_others.status = 404;
    m_others.contentType = "text/plain";
    // Streams of other peers and delayed replies each hold a thread.
    m_server->new_task_queue = [] { return new GrowingPool(kMaxWorkers); };
    m_server->set_socket_options(ownThePort);
    // An idle kept-alive connection occupies a worker, so it is let go after a second.
    m_server->set_keep_alive_timeout(1);
    m_server->set_read_timeout(kReadTimeoutSeconds);
    m_server->set_payload_max_length(maxBodyBytes);
    m_server->set_tcp_nodelay(true);     // replies in several writes must not wait for delayed acknowledgements
    // Runs before the routes. The flag is reset because a worker thread serves one request after
    // another and must not carry over the mark of an earlier one.
    m_server->set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &response) {
        t_recorded = false;
        return refused(request, response) ? httplib::Server::HandlerResponse::Handled
                                          : httplib::Server::HandlerResponse::Unhandled;
    });
    m_server->set_post_routing_handler([this](const httplib::Request &request, httplib::Response &) {
        // The route has recorded this request already; recording it here too would count it twice.
        // The others, such as paths set directly on server(), are recorded below.
        if (t_recorded) {
            t_recorded = false;
            return;
        }
        RecordedRequest r = describe(request);
        r.body = QByteArray::fromStdString(request.body);
        if (isForm(r.contentType))
            r.form = parseFields(r.body);
        takeFilesOf(request, r);
        record(std::move(r));
    });
    // Runs once the reply has been written.
    m_server->set_logger([this](const httplib::Request &request, const httplib::Response &) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_answered[QString::fromStdString(request.path)];
    });
    // Added in the constructor, so the service prefix comes before any prefix that mount() adds.
    // httplib tries routes in the order they were added.
    addRoutes(servicePrefix, [this](const RecordedRequest &request) { return serviceReply(request); });
}

StandIn::~StandIn()
{
    stop();
}

void StandIn::addRoutes(const std::string &prefix, std::function<Reply(const RecordedRequest &)> route)
{
    // Matches everything below the prefix; the route itself sorts out the rest of the path.
    const std::string pattern = regexEscaped(prefix) + ".*";
    auto plain = [this, route](const httplib::Request &request, httplib::Response &response) {
        RecordedRequest r = describe(request);
        r.body = QByteArray::fromStdString(request.body);
        if (isForm(r.contentType))
            r.form = parseFields(r.body);
        takeFilesOf(request, r);
        // Recorded before the route runs, so a request is visible in requests() while its reply is
        // still delayed.
        record(r);
        t_recorded = true;
        answer(route(r), response);
    };
    // Bodies are read here, so that multipart parts keep the order they came in.
    auto withBody = [this, route](const httplib::Request &request, httplib::Response &response,
                                  const httplib::ContentReader &content) {
        RecordedRequest r = describe(request);
        bool whole = true;
        if (request.is_multipart_form_data()) {
            // The first callback starts a part with no bytes and the second adds to the last part.
            // A large part arrives in several pieces, hence the append.
            whole = content(
                [&r](const httplib::MultipartFormData &part) {
                    r.parts.append({QString::fromStdString(part.name), QString::fromStdString(part.filename),
                                    QByteArray::fromStdString(part.content_type), QByteArray()});
                    return true;
                },
                [&r](const char *data, size_t length) {
                    if (!r.parts.isEmpty())
                        r.parts.last().bytes.append(data, qsizetype(length));
                    return true;
                });
        } else {
            whole = content([&r](const char *data, size_t length) {
                r.body.append(data, qsizetype(length));
                return true;
            });
            if (isForm(r.contentType))
                r.form = parseFields(r.body);
        }
        // Set for a broken body as well, since that request is recorded here and the hook must
        // leave it alone.
        t_recorded = true;
        if (!whole) {
            // Too large (413, the server has set it) or cut short: the route never sees it.
            r.body.clear();
            // The record shows that the request came, but none of its incomplete contents.
            r.form.clear();
            r.parts.clear();
            record(std::move(r));
            // Keeps an error status that the server has already set, such as 413.
            if (response.status < 400)
                response.status = 400;
            return;
        }
        record(r);
        answer(route(r), response);
    };
    m_server->Get(pattern, plain);
    m_server->Options(pattern, plain);
    // httplib gives a request to a content-reader handler when it expects a body. The plain
    // handlers added below for the same methods take requests that do not go that way.
    m_server->Post(pattern, httplib::Server::HandlerWithContentReader(withBody));
    m_server->Put(pattern, httplib::Server::HandlerWithContentReader(withBody));
    m_server->Patch(pattern, httplib::Server::HandlerWithContentReader(withBody));
    m_server->Delete(pattern, httplib::Server::HandlerWithContentReader(withBody));
    m_server->Post(pattern, httplib::Server::Handler(plain));
    m_server->Put(pattern, httplib::Server::Handler(plain));
    m_server->Patch(pattern, httplib::Server::Handler(plain));
    m_server->Delete(pattern, httplib::Server::Handler(plain));
}

bool StandIn::start(const std::string &host, int port)
{
    if (m_thread.joinable())
        return false;
    // The signal setting applies to the whole process, not just to this server.
    std::signal(SIGPIPE, SIG_IGN);     // a client that went away costs a failed write only
    // Host and port are set before the server thread exists, so its workers may read them without
    // a lock.
    m_host = host;
    m_startError.clear();
    const auto cannotListen = [&] {
        m_startError = QStringLiteral("cannot listen on %1:%2: %3")
                           .arg(QString::fromStdString(host)).arg(port).arg(bindFailure(host, port));
        m_port = 0;
        return false;
    };
    // With port 0 the system chooses a free one. A failed bind gives a port that is not positive,
    // in both branches.
    if (port == 0) {
        m_port = m_server->bind_to_any_port(host);
    } else {
        m_port = m_server->bind_to_port(host, port) ? port : -1;
    }
    if (m_port <= 0)
        return cannotListen();
    // The cast holds because the constructor makes a WideServer. It must come after the bind, when
    // there is a socket.
    static_cast<WideServer &>(*m_server).widenBacklog();
    // Set when the listening call returns. Without it, a server that fails at once would leave the
    // loop below waiting for ever.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::thread([this, ended] {
        m_server->listen_after_bind();
        *ended = true;
    });
    // Until the server runs, stop() could not reach it.
    while (!m_server->is_running() && !*ended)
        std::this_thread::yield();
    // The thread is joined first, so that start() can be called again after this failure.
    if (*ended) {
        m_thread.join();
        return cannotListen();
    }
    // Only once the port is ours: a stand-in that could not have it leaves the secret
    // of the one that has it alone.
    QString error;
    m_secretFile = AdminSecret::publish(m_host, m_port, m_secret, error);
    if (m_secretFile.isEmpty()) {
        m_startError = error;
        stop();
        return false;
    }
    return true;
}

QString StandIn::startError() const
{
    return m_startError;
}

void StandIn::stop()
{
    std::vector<std::function<void()>> hooks;
    {
        // The order matters. The flag and the wake-up come first, because the listening thread
        // ends only when its workers do, and they may be sleeping in a delayed reply. For the same
        // reason stop() must not be called from a handler: it would wait for its own thread.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        hooks.swap(m_stopHooks);        // each runs once, however often stop() is called
    }
    m_wake.notify_all();
    // The hooks run without the lock, so they may call methods that take it.
    for (const auto &hook : hooks)
        hook();
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
    if (!m_secretFile.isEmpty()) {
        AdminSecret::withdraw(m_secretFile, m_secret);
        m_secretFile.clear();
    }
}

bool StandIn::isRunning() const
{
    // Turns false as soon as a stop begins, even while the thread is still finishing.
    return m_thread.joinable() && !isStopping();
}

bool StandIn::isStopping() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopping;
}

int StandIn::port() const
{
    return m_port;
}

QString StandIn::baseUrl() const
{
    return QStringLiteral("http://%1:%2/").arg(QString::fromStdString(m_host)).arg(m_port);
}

QString StandIn::serviceUrl() const
{
    return baseUrl() + QStringLiteral("api/");
}

const std::string &StandIn::adminSecret() const
{
    return m_secret;
}

// Returns true when the request has been answered here and must go no further. The length rule
// holds for every path, the later ones for admin paths only.
bool StandIn::refused(const httplib::Request &request, httplib::Response &response) const
{
    // cpp-httplib limits only bodies whose length is announced.
    const bool mayHaveBody = request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
    // A chunked body is refused even on methods that usually carry none. A POST without a body
    // must still say "Content-Length: 0".
    if (request.has_header("Transfer-Encoding") || (mayHaveBody && !request.has_header("Content-Length"))) {
        refuse(response, 411, QStringLiteral("a body needs its Content-Length"));
        return true;
    }
    if (!isAdminPath(request.path))
        return false;
    // The peer's address is tested, not a header, which the sender could fill in at will.
    if (!isLoopback(request.remote_addr)) {
        refuse(response, 403, QStringLiteral("from this machine only"));
        return true;
    }
    // A browser names the page's origin; the command sends none.
    const std::string ownOrigin = "http://" + (m_host.find(':') != std::string::npos ? "[" + m_host + "]" : m_host)
                                  + ":" + std::to_string(m_port);
    if (request.has_header("Origin") && request.get_header_value("Origin") != ownOrigin) {
        refuse(response, 403, QStringLiteral("the admin paths answer no web page"));
        return true;
    }
    if (!AdminSecret::matches(request.get_header_value(AdminSecret::header), m_secret)) {
        refuse(response, 403, QStringLiteral("the admin paths answer the vantro-sandbox command only (its secret is in %1)")
                                  .arg(AdminSecret::filePath(m_host, m_port)));
        return true;
    }
    return false;
}

void StandIn::reply(const QString &servicePath, Reply reply)
{
    // The reply is kept in the handler and copied for each request, so it can be given any number
    // of times.
    handle(servicePath, [reply = std::move(reply)](const RecordedRequest &) { return reply; });
}

void StandIn::handle(const QString &servicePath, Handler handler)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A second handler for a path replaces the first, and this may happen while the server runs:
    // the next request gets the new one.
    m_service[servicePath] = std::move(handler);
}

void StandIn::forget(const QString &servicePath)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The path falls back to the reply for others.
    m_service.erase(servicePath);
}

void StandIn::replyToOthers(Reply reply)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_others = std::move(reply);
}

void StandIn::mount(const std::string &prefix, Handler handler)
{
    // Unlike handle(), this adds routes to the server itself, whose lists have no lock; it belongs
    // before start(). The handler gets the full path with its prefix.
    addRoutes(prefix, std::move(handler));
}

httplib::Server &StandIn::server()
{
    return *m_server;
}

void StandIn::onStop(std::function<void()> hook)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stopHooks.push_back(std::move(hook));
}

bool StandIn::sleepUnlessStopping(std::chrono::milliseconds duration) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // True when the whole time has passed, false when a stop cut it short. If the stop has already
    // begun, it returns false at once.
    return !m_wake.wait_for(lock, duration, [this] { return m_stopping; });
}

Reply StandIn::serviceReply(const RecordedRequest &request)
{
    // Handlers are kept by the path after the prefix, such as "usr/login.shtml". The route pattern
    // has made sure that the prefix is there.
    const QString path = request.path.mid(qsizetype(std::string_view(servicePrefix).size()));
    Handler handler;
    Reply others;
    {
        // The handler is copied under the lock and called without it. It may thus take its time or
        // call handle() itself, and a replacement meanwhile does not destroy the one that is
        // running.
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_service.find(path);
        if (it != m_service.end())
            handler = it->second;
        else
            others = m_others;
    }
    return handler ? handler(request) : others;
}

void StandIn::answer(const Reply &reply, httplib::Response &response) const
{
    // A stop ends the delay early, and the reply is then still written.
    if (reply.delay.count() > 0)
        sleepUnlessStopping(reply.delay);
    response.status = reply.status;
    for (const auto &[name, value] : reply.headers)
        response.set_header(name.toStdString(), value.toStdString());
    bool compress = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        compress = m_compress;
    }
    // A provider is used for a slow body, and also for any body that must go out uncompressed.
    if (reply.trickle.count() > 0 || (!compress && !reply.body.isEmpty())) {
        // cpp-httplib compresses whole bodies only, never those of a provider of known length.
        auto body = std::make_shared<const QByteArray>(reply.body);
        const auto trickle = reply.trickle;
        response.set_content_provider(
            std::size_t(body->size()), reply.contentType.toStdString(),
            [this, body, trickle](std::size_t offset, std::size_t length, httplib::DataSink &sink) {
                // One byte per pause, and httplib calls again for the rest: 100 bytes at 50 ms
                // take about 5 seconds. Returning false on a stop breaks the reply off.
                if (trickle.count() > 0) {
                    if (!sleepUnlessStopping(trickle))
                        return false;
                    length = 1;
                }
                return sink.write(body->constData() + offset, length);
            });
    } else if (reply.contentType.isEmpty()) {
        // Set directly, because set_content() would add a Content-Type header.
        response.body = reply.body.toStdString();
    } else {
        response.set_content(reply.body.toStdString(), reply.contentType.toStdString());
    }
}

void StandIn::setCompression(bool on)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_compress = on;
}

void StandIn::record(RecordedRequest request)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Counts every arrival, so requestCount() can be higher than the number of requests still
    // kept.
    ++m_arrived;
    m_recordedBytes += recordedSize(request);
    m_requests.push_back(std::move(request));
    // The oldest requests go first until the budget is met. The newest stays even if it exceeds
    // the budget alone, so a request can be inspected right after it came.
    while (m_recordedBytes > recordedBytesBudget && m_requests.size() > 1) {
        m_recordedBytes -= recordedSize(m_requests.front());
        m_requests.pop_front();
    }
}

std::vector<RecordedRequest> StandIn::requests() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Copies, so the caller can read them while new requests come in and old ones are dropped.
    return {m_requests.begin(), m_requests.end()};
}

std::vector<RecordedRequest> StandIn::requestsTo(const QString &servicePath) const
{
    const QString path = QString::fromLatin1(servicePrefix) + servicePath;
    std::vector<RecordedRequest> matching;
    const std::lock_guard<std::mutex> lock(m_mutex);
    for (const RecordedRequest &r : m_requests)
        if (r.path == path)
            matching.push_back(r);
    return matching;
}

int StandIn::requestCount() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrived;
}

void StandIn::clearRequests()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The list, its byte total and both counts are reset together, since record() relies on the
    // total matching the list. A request whose reply is still being written is counted as answered
    // afterwards, though its arrival is forgotten.
    m_requests.clear();
    m_recordedBytes = 0;
    m_arrived = 0;
    m_answered.clear();
}

int StandIn::answeredCount() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Adds up all paths, also those outside the service prefix. A path is counted once its reply
    // is written, so this can lag behind requestCount().
    int count = 0;
    for (const auto &[path, answered] : m_answered)
        count += answered;
    return count;
}

int StandIn::answeredTo(const QString &servicePath) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_answered.find(QString::fromLatin1(servicePrefix) + servicePath);
    // Uses find() and not the index operator, which would add an entry and is not allowed on a
    // const map.
    return found == m_answered.end() ? 0 : found->second;
}

} // namespace sandbox
