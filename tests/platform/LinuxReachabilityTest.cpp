/*
 * Checks the rule that decides whether a URL's host can be reached, as a table over host, presence
 * of a network backend and reported state. Loopback hosts pass even when disconnected; other hosts
 * fail only when a backend reports Disconnected, so a missing backend or an unknown state counts
 * as reachable.
 */
#include "platform/linux/LinuxReachability.h"

#include <gtest/gtest.h>

#include <QUrl>

using vantro::LinuxReachability;
using State = QNetworkInformation::Reachability;

TEST(LinuxReachability, LoopbackHostsAreReachableWhateverTheNetworkSays)
{
    struct Case {
        const char *url;
        bool hasBackend;
        State state;
        bool reachable;
    } cases[] = {
        {"http://127.0.0.1:18480/api/", true, State::Disconnected, true},
        {"http://127.8.9.10/", true, State::Disconnected, true},
        {"http://localhost:8080/", true, State::Disconnected, true},
        {"http://LOCALHOST/", true, State::Disconnected, true},
        {"http://[::1]:18480/", true, State::Disconnected, true},
        {"https://api.example.com/", true, State::Disconnected, false},
        {"https://128.0.0.1/", true, State::Disconnected, false},     // not loopback
        {"https://api.example.com/", true, State::Unknown, true},
        {"https://api.example.com/", true, State::Local, true},
        {"https://api.example.com/", true, State::Online, true},
        {"https://api.example.com/", false, State::Unknown, true},     // no backend at all
    };
    // decide() takes the backend and state as arguments, so these rows do not depend on the
    // network of the machine running them.
    for (const Case &c : cases)
        EXPECT_EQ(LinuxReachability::decide(QUrl(QString::fromLatin1(c.url)), c.hasBackend, c.state), c.reachable)
            << c.url << " state " << int(c.state);

    // The real probe gives the same answer for the stand-in service's host.
    LinuxReachability probe;
    EXPECT_TRUE(probe.isReachable(QUrl(QStringLiteral("http://127.0.0.1:18480/api/"))));
}
