/*
 * Fills the registry at Platform::get() with the Linux services and empties it again at the end.
 * The files part comes first, because later services build on its paths and file modes. Shutdown
 * runs the other way: pending writes are finished while the services still exist, and only then is
 * the registry cleared.
 */
#include "platform/linux/LinuxPlatform.h"

#include "platform/Camera.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/linux/KeychainCredentialStore.h"
#include "platform/linux/LinuxAlipayClient.h"
#include "platform/linux/LinuxAppState.h"
#include "platform/linux/LinuxFileCamera.h"
#include "platform/linux/LinuxImageSource.h"
#include "platform/linux/LinuxMapClient.h"
#include "platform/linux/LinuxMapsApp.h"
#include "platform/linux/LinuxReachability.h"
#include "platform/linux/LinuxSoundPlayer.h"
#include "platform/linux/LinuxStoreLookup.h"
#include "platform/linux/LinuxUrlOpener.h"
#include "platform/linux/LinuxVideoCamera.h"
#include "platform/linux/LinuxWechatClient.h"
#include "platform/linux/MediaModule.h"
#include "platform/linux/PrivateFiles.h"
#include "platform/linux/QtClock.h"
#include "platform/linux/SettingsPreferences.h"
#include "platform/linux/ModuleSystemNoteStore.h"
#include "platform/linux/SsePushClient.h"
#include "platform/linux/XdgFilePaths.h"

#include <QCoreApplication>

#include <memory>

namespace vantro {

namespace {

// VANTRO_CAMERA=file:<path> takes the picture from that image file in place of the
// machine's camera.
std::shared_ptr<Camera> linuxCamera()
{
    // "file:/tmp/a.png" gives the path /tmp/a.png, the five characters of the prefix cut off. An
    // unset variable or one without this prefix, which is matched by case, leads to the video
    // camera.
    const QString setting = qEnvironmentVariable("VANTRO_CAMERA");
    if (setting.startsWith(QLatin1String("file:")))
        return std::make_shared<LinuxFileCamera>(setting.mid(5));
    return std::make_shared<LinuxVideoCamera>(MediaModule::shared());
}

} // namespace

void installLinuxFiles()
{
    // Comes before the preferences and paths are made, so that files created from here on already
    // get the restricted mode.
    PrivateFiles::restrictNewFiles();
    Platform &platform = Platform::get();
    // Both are held by their concrete types at first, as the folders and the file name are needed
    // for tightening before the registry takes them.
    auto preferences = std::make_shared<SettingsPreferences>();
    auto paths = std::make_shared<XdgFilePaths>();
    // Without an application name the folders would be the user's shared ones.
    if (!QCoreApplication::applicationName().isEmpty())
        PrivateFiles::tighten({paths->appDataDir(), XdgFilePaths::cacheDir()}, {preferences->fileName()});
    platform.preferences = preferences;
    platform.paths = paths;
}

void installLinuxPlatform()
{
    // Must run before the services below: the note store reads platform.paths, which is set there.
    installLinuxFiles();
    Platform &platform = Platform::get();
    platform.clock = std::make_shared<QtClock>();
    platform.reachability = std::make_shared<LinuxReachability>();
    auto credentials = std::make_shared<KeychainCredentialStore>();
    platform.credentials = credentials;
    // Read from launch, once the first frame is up (the app asks), or when first needed.
    platform.notifications = std::make_shared<NotificationCenter>();
    platform.notes = std::make_shared<ModuleSystemNoteStore>(platform.paths->libraryDir());
    platform.urls = std::make_shared<LinuxUrlOpener>();
    platform.images = std::make_shared<LinuxImageSource>();
    platform.camera = linuxCamera();
    platform.map = std::make_shared<LinuxMapClient>();
    platform.mapsApp = std::make_shared<LinuxMapsApp>();
    platform.alipay = std::make_shared<LinuxAlipayClient>();
    platform.wechat = std::make_shared<LinuxWechatClient>();
    // Shares the media module with the video camera, so both use the same backend.
    platform.sound = std::make_shared<LinuxSoundPlayer>(MediaModule::shared());
    platform.store = std::make_shared<LinuxStoreLookup>();
    platform.appState = std::make_shared<LinuxAppState>();
    platform.push = std::make_shared<SsePushClient>();
}

void shutdownLinuxPlatform()
{
    Platform &platform = Platform::get();
    // flush belongs to the concrete store, hence the cast. Where the registry holds another kind
    // of store, or none, the cast gives null and the step is skipped.
    if (auto credentials = std::dynamic_pointer_cast<KeychainCredentialStore>(platform.credentials.shared()))
        credentials->flush();
    // Used without a null test, so the preferences must have been installed before shutdown is
    // called.
    platform.preferences->sync();
    // Drops the registry's references only; a service that is still shared elsewhere lives until
    // its last holder lets go.
    platform = Platform{};
}

} // namespace vantro
