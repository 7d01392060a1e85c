/*
 * Delivers notifications to registered clients over long-lived event streams. A client registers
 * for an identifier and opens a stream with it; a sent payload is formatted as an event and queued
 * on that stream, or kept waiting while none is open, and the stream's content provider writes it
 * out. The shared State is guarded by its mutex, and the functions named Locked expect the caller
 * to hold it. Changes that a writer must notice are followed by a notify on wake. Closing ends the
 * streams.
 */
#include "sandbox/PushService.h"

#include "sandbox/StandIn.h"

#include <httplib.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <algorithm>
#include <cctype>

namespace sandbox {

namespace {

// A stream's writer wakes at least this often, so that a stopping server is not kept waiting.
constexpr std::chrono::milliseconds kWriterSlice{200};

void answerJson(httplib::Response &response, int status, const QJsonObject &body)
{
    response.status = status;
    response.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

void answerError(httplib::Response &response, int status, const char *message)
{
    answerJson(response, status, {{QStringLiteral("error"), QString::fromUtf8(message)}});
}

bool isHexToken(const QString &text)
{
    // Two digits make one byte, so an odd length is refused; 256 digits, or 128 bytes, is the
    // longest token accepted. An empty text would pass, and the caller treats it as no token.
    if (text.size() > 256 || text.size() % 2 != 0)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return std::isxdigit(c.unicode()) && c.unicode() < 128; });
}

// Sixteen random bytes from the system's generator, written as 32 hex digits.
std::string newRegistrationID()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex().toStdString();
}

bool isJsonObject(const std::string &text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).isObject();
}

} // namespace

PushService::PushService() : m_state(std::make_shared<State>()) {}

// Only closes the state. The mounted routes keep it alive, and register and events requests answer
// 503 from then on.
PushService::~PushService()
{
    close();
}

void PushService::mount(httplib::Server &server, const std::string &prefix)
{
    // The routes hold the state, not the service: they stay sound whatever ends first.
    const auto state = m_state;
    server.Post(prefix + "/register",
                [state](const httplib::Request &req, httplib::Response &res) { handleRegister(*state, req, res); });
    server.Get(prefix + "/events",
               [state](const httplib::Request &req, httplib::Response &res) { handleEvents(state, req, res); });
    server.Post(prefix + "/admin/send",
                [state](const httplib::Request &req, httplib::Response &res) { handleAdminSend(*state, req, res); });
}

void PushService::mount(StandIn &standIn)
{
    mount(standIn.server(), "/push");
    standIn.onStop([state = m_state] { closeState(*state); });
}

// A text of two lines, a and b, becomes "data: a", "data: b" and a blank line. The blank line ends
// the event; without it the client would go on collecting lines.
std::string PushService::formatEvent(const std::string &payloadJson)
{
    // Every line of the text becomes one "data:" line; the client joins them again.
    std::string wire;
    size_t start = 0;
    for (;;) {
        const size_t end = payloadJson.find('\n', start);
        std::string line = payloadJson.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A carriage return also ends a line in an event stream, so the one left over from a CRLF
        // pair is removed.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        wire += "data: " + line + "\n";
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return wire + "\n";
}

void PushService::handleRegister(State &state, const httplib::Request &request, httplib::Response &response)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(request.body));
    if (!doc.isObject())
        return answerError(response, 400, "the body must be a JSON object");
    const QJsonObject body = doc.object();
    const QString token = body.value(QStringLiteral("deviceToken")).toString();
    // A client may register without a token, so only one that is present is checked.
    if (!token.isEmpty() && !isHexToken(token))
        return answerError(response, 400, "deviceToken must be hex");

    RegisterRequest record;
    record.presentedID = body.value(QStringLiteral("registrationID")).toString().toStdString();
    record.deviceToken = token.toStdString();

    std::lock_guard lock(state.mutex);
    if (state.closed)
        return answerError(response, 503, "the push service is closed");
    // A known identifier stays with its client; an unknown one is never taken over.
    std::string id = record.presentedID;
    if (id.empty() || !state.registrations.count(id))
        id = newRegistrationID();
    // Creates the entry for a new identifier and updates it in place for a known one.
    Registration &registration = state.registrations[id];
    registration.registrationID = id;
    registration.appKey = body.value(QStringLiteral("appKey")).toString().toStdString();
    registration.channel = body.value(QStringLiteral("channel")).toString().toStdString();
    registration.production = body.value(QStringLiteral("production")).toBool();
    // A later registration without a token keeps the token given earlier, whereas the other fields
    // are overwritten each time.
    if (!record.deviceToken.empty())
        registration.deviceToken = record.deviceToken;
    record.answeredID = id;
    // Only accepted requests are recorded; those answered with 400 or 503 have returned before
    // this.
    state.registerRequests.push_back(record);
    answerJson(response, 200, {{QStringLiteral("registrationID"), QString::fromStdString(id)}});
}

// Takes the state as a shared pointer because the callbacks set on the response run after this
// function has returned and need to keep it alive.
void PushService::handleEvents(const std::shared_ptr<State> &state, const httplib::Request &request,
                               httplib::Response &response)
{
    const std::string id = request.get_param_value("rid");
    auto stream = std::make_shared<Stream>();
    stream->registrationID = id;
    {
        std::lock_guard lock(state->mutex);
        if (state->closed)
            return answerError(response, 503, "the push service is closed");
        if (id.empty() || !state->registrations.count(id))
            return answerError(response, 404, "unknown registration");
        // A client holds one stream: an older one of the same client is stale.
        for (const auto &other : state->streams)
            if (other->registrationID == id && !other->dropped)
                dropLocked(*state, *other);
        // Must come after the drop above, which puts the old stream's unwritten events back into
        // waiting. The new stream joins the list only after taking them, since the assign would
        // overwrite anything queued on it earlier.
        auto &waiting = state->waiting[id];
        stream->outgoing.assign(waiting.begin(), waiting.end());
        waiting.clear();
        state->streams.push_back(stream);
        ++state->streamsOpened;
    }
    // Lets the writer of a stream just dropped see that at once and end its connection.
    state->wake.notify_all();

    response.set_header("Cache-Control", "no-cache");
    auto lastWrite = std::chrono::steady_clock::now();
    bool greeted = false;
    // The provider is called again and again for one connection: true asks for another call, false
    // ends it. lastWrite and greeted are captured by value and, as the lambda is mutable, carry
    // over between the calls.
    response.set_chunked_content_provider(
        "text/event-stream",
        [state, stream, lastWrite, greeted](size_t, httplib::DataSink &sink) mutable {
            std::string out;
            bool carriesEvents = false;
            {
                std::unique_lock lock(state->mutex);
                if (state->closed || stream->dropped)
                    return false;   // ends the connection without a last chunk
                if (!greeted) {
                    out = ": connected\n\n";    // the client sees the stream open at once
                    greeted = true;
                } else {
                    const auto due = lastWrite + state->keepAlive;
                    const auto now = std::chrono::steady_clock::now();
                    // Sleeps until something happens, but no longer than the slice or the time
                    // left: 50 ms before the keep-alive is due it waits 50 ms, 10 s before it
                    // waits 200 ms. It needs no loop, because an early wake merely leads to
                    // another call.
                    if (stream->outgoing.empty() && now < due)
                        state->wake.wait_for(lock, std::min<std::chrono::steady_clock::duration>(kWriterSlice, due - now));
                    // Checked again because the wait released the mutex, and the stream may have
                    // been dropped or the service closed meanwhile.
                    if (state->closed || stream->dropped)
                        return false;
                    carriesEvents = !stream->outgoing.empty();
                    if (carriesEvents) {     // one write each, as they were sent
                        out = std::move(stream->outgoing.front());
                        stream->outgoing.pop_front();
                    }
                    // Sent only when no event was taken. It is a comment line in the stream's
                    // format, which clients ignore, and it shows that the connection still lives.
                    if (out.empty() && std::chrono::steady_clock::now() >= due)
                        out = ": keep-alive\n\n";
                }
            }
            if (out.empty())
                return true;        // called again, unless the server is stopping
            // Written with the mutex released, so a slow client does not hold up registrations,
            // senders or other streams.
            if (!sink.write(out.data(), out.size())) {
                // If the stream is still live, dropping it gives back its queue with the failed
                // event in front. If it was dropped during the write, its queue has already been
                // dealt with, and only the event in hand is put back. Greetings and keep-alives
                // are not repeated.
                std::lock_guard lock(state->mutex);
                // The client gets what it missed on its next connection.
                if (!stream->dropped)
                    dropLocked(*state, *stream, carriesEvents ? out : std::string());
                else if (carriesEvents)
                    queueLocked(*state, stream->registrationID, out, true);
                return false;
            }
            lastWrite = std::chrono::steady_clock::now();
            return true;
        },
        [state, stream](bool) {
            // Runs when the response is finished, however it ended. Unwritten events are handed
            // back first, unless a drop has already done so, and then the stream leaves the list;
            // until here a dropped stream is still listed.
            std::lock_guard lock(state->mutex);
            if (!stream->dropped)
                dropLocked(*state, *stream);
            std::erase(state->streams, stream);
        });
}

// Without "rid" the notification goes to all registrations, and having none is still a 200 with 0.
// The number counts registrations it was queued for, not clients that have received it.
void PushService::handleAdminSend(State &state, const httplib::Request &request, httplib::Response &response)
{
    if (!isJsonObject(request.body))
        return answerError(response, 400, "the body must be the notification as a JSON object");
    const std::string id = request.get_param_value("rid");
    int delivered = 0;
    if (id.empty()) {
        delivered = sendToAll(state, request.body);
    } else if (send(state, id, request.body)) {
        delivered = 1;
    } else {
        return answerError(response, 404, "unknown registration");
    }
    answerJson(response, 200, {{QStringLiteral("registrations"), delivered}});
}

// Returns false only for an unknown registration. Otherwise the event goes to the live stream or,
// if there is none, into waiting. With first it goes ahead of what is already queued, which is how
// unwritten events regain their place.
bool PushService::queueLocked(State &state, const std::string &registrationID, const std::string &wire, bool first)
{
    if (!state.registrations.count(registrationID))
        return false;
    bool queued = false;
    for (const auto &stream : state.streams) {
        if (stream->registrationID == registrationID && !stream->dropped) {
            if (first)
                stream->outgoing.push_front(wire);
            else
                stream->outgoing.push_back(wire);
            queued = true;
        }
    }
    if (!queued) {
        auto &waiting = state.waiting[registrationID];
        if (first)
            waiting.push_front(wire);
        else
            waiting.push_back(wire);
    }
    return true;
}

// Marking the stream first matters: queueLocked skips dropped streams, so the events go to another
// live stream or to waiting and not back into this one. Events a, b, c are pushed to the front as
// c, b, a and so end up as a, b, c ahead of newer ones. For a forgotten registration they are
// discarded.
void PushService::dropLocked(State &state, Stream &stream, const std::string &unwritten)
{
    stream.dropped = true;
    std::deque<std::string> left;
    left.swap(stream.outgoing);
    if (!unwritten.empty())
        left.push_front(unwritten);
    // Back to the front of the queue, in their order.
    for (auto it = left.rbegin(); it != left.rend(); ++it)
        queueLocked(state, stream.registrationID, *it, true);
}

bool PushService::send(State &state, const std::string &registrationID, const std::string &payloadJson)
{
    bool known;
    {
        std::lock_guard lock(state.mutex);
        known = queueLocked(state, registrationID, formatEvent(payloadJson));
    }
    // Notified after the mutex is released, so a woken writer does not block on it straight away.
    state.wake.notify_all();
    return known;
}

int PushService::sendToAll(State &state, const std::string &payloadJson)
{
    const std::string wire = formatEvent(payloadJson);
    int count = 0;
    {
        // One lock covers the whole round, so registrations cannot come or go half-way through the
        // count.
        std::lock_guard lock(state.mutex);
        for (const auto &[id, registration] : state.registrations)
            count += queueLocked(state, id, wire) ? 1 : 0;
    }
    state.wake.notify_all();
    return count;
}

bool PushService::send(const std::string &registrationID, const std::string &payloadJson)
{
    return send(*m_state, registrationID, payloadJson);
}

int PushService::sendToAll(const std::string &payloadJson)
{
    return sendToAll(*m_state, payloadJson);
}

// The bytes are queued exactly as given, without event framing, so a test can send partial or
// malformed events. Unlike send, it keeps nothing for later: without a live stream it returns
// false and the bytes are lost.
bool PushService::sendRaw(const std::string &registrationID, const std::string &bytes)
{
    bool written = false;
    {
        std::lock_guard lock(m_state->mutex);
        for (const auto &stream : m_state->streams) {
            if (stream->registrationID == registrationID && !stream->dropped) {
                stream->outgoing.push_back(bytes);
                written = true;
            }
        }
    }
    m_state->wake.notify_all();
    return written;
}

// Registrations stay and unwritten events return to waiting, so clients can reconnect with the
// same identifier and get them. dropLocked does not change the list of streams, which keeps this
// loop valid.
void PushService::dropConnections()
{
    {
        std::lock_guard lock(m_state->mutex);
        for (const auto &stream : m_state->streams)
            if (!stream->dropped)
                dropLocked(*m_state, *stream);
    }
    m_state->wake.notify_all();
}

void PushService::close()
{
    closeState(*m_state);
}

// Writers see the flag on their next check and end their connections. It is not reset here, and
// queued events stay where they are.
void PushService::closeState(State &state)
{
    {
        std::lock_guard lock(state.mutex);
        state.closed = true;
    }
    state.wake.notify_all();
}

void PushService::setKeepAliveInterval(std::chrono::milliseconds interval)
{
    std::lock_guard lock(m_state->mutex);
    // Needs no notify: the writers read the interval anew on each call and sleep for at most one
    // slice.
    m_state->keepAlive = interval;
}

std::vector<PushService::Registration> PushService::registrations() const
{
    std::lock_guard lock(m_state->mutex);
    std::vector<Registration> all;
    for (const auto &[id, registration] : m_state->registrations)
        all.push_back(registration);
    return all;
}

std::vector<PushService::RegisterRequest> PushService::registerRequests() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->registerRequests;
}

// Streams already dropped stay listed until their connection is released, so they are left out of
// the count.
int PushService::openStreams() const
{
    std::lock_guard lock(m_state->mutex);
    return int(std::count_if(m_state->streams.begin(), m_state->streams.end(),
                             [](const auto &stream) { return !stream->dropped; }));
}

// Adds the events waiting for a connection to those queued on streams. An event that a writer has
// already taken out is not counted while it is being written.
int PushService::unsent(const std::string &registrationID) const
{
    std::lock_guard lock(m_state->mutex);
    size_t count = 0;
    if (const auto it = m_state->waiting.find(registrationID); it != m_state->waiting.end())
        count += it->second.size();
    for (const auto &stream : m_state->streams)
        if (stream->registrationID == registrationID)
            count += stream->outgoing.size();
    return int(count);
}

int PushService::streamsOpened() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->streamsOpened;
}

// The streams are marked directly and not through dropLocked, because their events are to vanish
// with the registration. A client that presents the identifier again is given a new one.
void PushService::forget(const std::string &registrationID)
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->registrations.erase(registrationID);
        m_state->waiting.erase(registrationID);
        for (const auto &stream : m_state->streams)
            if (stream->registrationID == registrationID)
                stream->dropped = true;
    }
    m_state->wake.notify_all();
}

} // namespace sandbox
