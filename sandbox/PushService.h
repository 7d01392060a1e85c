#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace sandbox {

class StandIn;

// The stand-in push service (see "Push channel" in the README): it hands out
// registration identifiers, holds each client's event stream and writes each
// notification onto it as a server-sent event. A notification for a client whose
// stream is closed waits until the client connects again. Thread-safe: the server
// runs its handlers on its own threads, tests and the admin path call in from others.
class PushService {
public:
    struct Registration {
        std::string registrationID;
        std::string appKey;
        std::string channel;
        bool production = false;
        std::string deviceToken;     // hex, empty until the client sent one
    };
    // One POST of <prefix>/register as it came in.
    struct RegisterRequest {
        std::string presentedID;     // the identifier the client already had, or empty
        std::string deviceToken;
        std::string answeredID;      // empty when refused
    };

    PushService();
    ~PushService();
    PushService(const PushService &) = delete;
    PushService &operator=(const PushService &) = delete;

    // Adds the routes under prefix ("/push" gives /push/register, /push/events,
    // /push/admin/send).
    void mount(httplib::Server &server, const std::string &prefix = "/push");
    // The same under "/push/" of the shared stand-in; its streams end when it stops.
    void mount(StandIn &standIn);

    // Queues one notification (a JSON object's text) for the registration; false
    // when no such registration exists.
    bool send(const std::string &registrationID, const std::string &payloadJson);
    // Queues it for every registration; answers how many there are.
    int sendToAll(const std::string &payloadJson);
    // Writes bytes onto the registration's open streams exactly as given (for
    // tests of the client's reading); false when none is open.
    bool sendRaw(const std::string &registrationID, const std::string &bytes);

    // Ends every open stream abruptly, as a lost connection would.
    void dropConnections();
    // Ends every stream and refuses new ones; the destructor does it too.
    void close();
    // How often an idle stream carries a comment, so that dead peers are found.
    void setKeepAliveInterval(std::chrono::milliseconds interval);

    std::vector<Registration> registrations() const;
    std::vector<RegisterRequest> registerRequests() const;
    int openStreams() const;
    int streamsOpened() const;      // ever, including those since closed
    int unsent(const std::string &registrationID) const;   // writes not yet made
    void forget(const std::string &registrationID);     // as a service that lost its records

    // One notification as it goes on the wire: "data:" lines and a blank line.
    static std::string formatEvent(const std::string &payloadJson);

private:
    struct Stream {
        std::string registrationID;
        std::deque<std::string> outgoing;   // whole wire bytes
        bool dropped = false;
    };
    struct State {
        mutable std::mutex mutex;
        std::condition_variable wake;
        std::map<std::string, Registration> registrations;
        std::map<std::string, std::deque<std::string>> waiting;    // for closed streams
        std::vector<std::shared_ptr<Stream>> streams;
        std::vector<RegisterRequest> registerRequests;
        int streamsOpened = 0;
        bool closed = false;
        std::chrono::milliseconds keepAlive{15000};
    };

    static void handleRegister(State &state, const httplib::Request &request, httplib::Response &response);
    static void handleEvents(const std::shared_ptr<State> &state, const httplib::Request &request,
                             httplib::Response &response);
    static void handleAdminSend(State &state, const httplib::Request &request, httplib::Response &response);
    static bool send(State &state, const std::string &registrationID, const std::string &payloadJson);
    static int sendToAll(State &state, const std::string &payloadJson);
    static void closeState(State &state);
    // Hands wire bytes to the client's open stream, or keeps them until it connects.
    static bool queueLocked(State &state, const std::string &registrationID, const std::string &wire,
                            bool first = false);
    // Ends the stream; what it had not written goes back to the client's queue.
    static void dropLocked(State &state, Stream &stream, const std::string &unwritten = {});

    std::shared_ptr<State> m_state;     // shared with the streams that outlive a call
};

} // namespace sandbox
