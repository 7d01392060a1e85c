/*
 * Answers reachability questions from a flag the test sets, and notes each one with its host, so a
 * test can check that the program asked as well as how it took the answer.
 */
#pragma once

#include "platform/Reachability.h"

#include <QUrl>

namespace vantro::test {

// Reachable until the test says otherwise; remembers what was asked.
class FakeReachability : public Reachability {
public:
    bool isReachable(const QUrl &host) const override
    {
        ++m_asks;
        m_lastHost = host;
        return m_reachable;
    }

    void setReachable(bool reachable) { m_reachable = reachable; }
    bool reachable() const { return m_reachable; }
    int asks() const { return m_asks; }
    QUrl lastHost() const { return m_lastHost; }

private:
    bool m_reachable = true;
    // Mutable because isReachable() is const yet has to record the call.
    mutable int m_asks = 0;
    mutable QUrl m_lastHost;
};

} // namespace vantro::test
