#pragma once

#include <gtest/gtest.h>

#include <memory>

namespace vantro {
class NotificationCenter;
}

namespace vantro::test {

class ManualClock;
class FakeReachability;
class MemoryPreferences;
class MemoryCredentialStore;
class TempFilePaths;
class FakePushClient;

// Installs fresh fakes of every platform service (a fresh notification centre, and a
// note database of its own) in Platform::get() before each test; the reset between
// tests empties the registry and restores the build's settings. Fixtures that need
// more services derive from it, call PlatformTest::SetUp() first and install theirs.
class PlatformTest : public ::testing::Test {
protected:
    PlatformTest();
    ~PlatformTest() override;

    void SetUp() override;

    ManualClock &clock() const { return *m_clock; }
    FakeReachability &reachability() const { return *m_reachability; }
    MemoryPreferences &prefs() const { return *m_prefs; }
    MemoryCredentialStore &credentials() const { return *m_credentials; }
    TempFilePaths &paths() const { return *m_paths; }
    FakePushClient &push() const { return *m_push; }
    NotificationCenter &notifications() const { return *m_notifications; }

private:
    std::shared_ptr<ManualClock> m_clock;
    std::shared_ptr<FakeReachability> m_reachability;
    std::shared_ptr<MemoryPreferences> m_prefs;
    std::shared_ptr<MemoryCredentialStore> m_credentials;
    std::shared_ptr<TempFilePaths> m_paths;
    std::shared_ptr<FakePushClient> m_push;
    std::shared_ptr<NotificationCenter> m_notifications;
};

} // namespace vantro::test
