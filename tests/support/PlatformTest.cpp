/*
 * Gives each test its own set of platform services by filling the process-wide Platform registry.
 * Seven of them are also held in members, which the fixture's accessors hand out; the others are
 * reached through the registry alone. Registry and fixture share ownership, so a service in a
 * member outlives its replacement in the registry.
 */
#include "support/PlatformTest.h"

#include "platform/AppSettings.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/linux/notes/SqliteSystemNoteStore.h"
#include "support/FakeAlipayClient.h"
#include "support/FakeAppState.h"
#include "support/FakeCamera.h"
#include "support/FakeImageSource.h"
#include "support/FakeMapClient.h"
#include "support/FakeMapsApp.h"
#include "support/FakePushClient.h"
#include "support/FakeReachability.h"
#include "support/FakeSoundPlayer.h"
#include "support/FakeStoreLookup.h"
#include "support/FakeUrlOpener.h"
#include "support/FakeWechatClient.h"
#include "support/ManualClock.h"
#include "support/MemoryCredentialStore.h"
#include "support/MemoryPreferences.h"
#include "support/TempFilePaths.h"

namespace vantro::test {

PlatformTest::PlatformTest() = default;

PlatformTest::~PlatformTest() = default;

// The accessors dereference these members unchecked, so a derived fixture has to run this before
// it calls clock(), paths() and the like.
void PlatformTest::SetUp()
{
    m_clock = std::make_shared<ManualClock>();
    m_reachability = std::make_shared<FakeReachability>();
    m_prefs = std::make_shared<MemoryPreferences>();
    m_credentials = std::make_shared<MemoryCredentialStore>();
    m_paths = std::make_shared<TempFilePaths>();
    m_push = std::make_shared<FakePushClient>();
    m_notifications = std::make_shared<NotificationCenter>();

    Platform &platform = Platform::get();
    // Assigning an empty registry first means that a service not set below is absent, not left
    // over from before.
    platform = Platform{};
    platform.clock = m_clock;
    platform.reachability = m_reachability;
    platform.preferences = m_prefs;
    platform.credentials = m_credentials;
    platform.paths = m_paths;
    platform.push = m_push;
    platform.notifications = m_notifications;
    // The rest as nothing that reaches outside the test; fixtures put their own in place.
    platform.map = std::make_shared<FakeMapClient>();
    platform.mapsApp = std::make_shared<FakeMapsApp>();
    platform.urls = std::make_shared<FakeUrlOpener>();
    platform.alipay = std::make_shared<FakeAlipayClient>();
    platform.wechat = std::make_shared<FakeWechatClient>();
    platform.images = std::make_shared<FakeImageSource>();
    platform.camera = std::make_shared<FakeCamera>();
    platform.sound = std::make_shared<FakeSoundPlayer>();
    platform.store = std::make_shared<FakeStoreLookup>();
    platform.appState = std::make_shared<FakeAppState>();
    // Needs m_paths, made above: the notes go into this test's own temporary library folder, so no
    // test reads another's.
    platform.notes = std::make_shared<SqliteSystemNoteStore>(m_paths->libraryDir());
    AppSettings::current().MapTileURL.clear();     // whatever the build says: no base map unless a test serves one
}

} // namespace vantro::test
