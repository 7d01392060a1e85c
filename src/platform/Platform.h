#pragma once

#include "platform/PlatformService.h"

namespace vantro {

class Clock;
class Reachability;
class Preferences;
class CredentialStore;
class NotificationCenter;
class FilePaths;
class PushClient;
class MapClient;
class MapsApp;
class UrlOpener;
class AlipayClient;
class WechatClient;
class ImageSource;
class Camera;
class SoundPlayer;
class StoreLookup;
class AppState;
class SystemNoteStore;

// The one registry through which the program reaches the platform's services.
// The launch fills it with the Linux implementations; tests install their own. Every
// service is there once installed, so callers use it without asking.
struct Platform {
    PlatformService<Clock> clock{"clock"};
    PlatformService<Reachability> reachability{"reachability"};
    PlatformService<Preferences> preferences{"preferences"};
    PlatformService<CredentialStore> credentials{"credentials"};
    PlatformService<NotificationCenter> notifications{"notifications"};
    PlatformService<FilePaths> paths{"paths"};
    PlatformService<PushClient> push{"push"};
    PlatformService<MapClient> map{"map"};
    PlatformService<MapsApp> mapsApp{"mapsApp"};
    PlatformService<UrlOpener> urls{"urls"};
    PlatformService<AlipayClient> alipay{"alipay"};
    PlatformService<WechatClient> wechat{"wechat"};
    PlatformService<ImageSource> images{"images"};
    PlatformService<Camera> camera{"camera"};
    PlatformService<SoundPlayer> sound{"sound"};
    PlatformService<StoreLookup> store{"store"};
    PlatformService<AppState> appState{"appState"};
    PlatformService<SystemNoteStore> notes{"notes"};

    static Platform &get();
};

} // namespace vantro
