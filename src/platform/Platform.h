#pragma once

#include <memory>

namespace vantro {

class Clock;
class Reachability;
class Preferences;
class CredentialStore;
class NotificationCenter;
class FilePaths;
class PushClient;
class MapClient;
class UrlOpener;
class AlipayClient;
class WechatClient;
class ImageSource;
class SoundPlayer;
class StoreLookup;
class AppState;
class SystemNoteStore;

// The one registry through which the program reaches the platform's services.
// main() fills it with the Linux implementations; tests install their own.
struct Platform {
    std::shared_ptr<Clock> clock;
    std::shared_ptr<Reachability> reachability;
    std::shared_ptr<Preferences> preferences;
    std::shared_ptr<CredentialStore> credentials;
    std::shared_ptr<NotificationCenter> notifications;
    std::shared_ptr<FilePaths> paths;
    std::shared_ptr<PushClient> push;
    std::shared_ptr<MapClient> map;
    std::shared_ptr<UrlOpener> urls;
    std::shared_ptr<AlipayClient> alipay;
    std::shared_ptr<WechatClient> wechat;
    std::shared_ptr<ImageSource> images;
    std::shared_ptr<SoundPlayer> sound;
    std::shared_ptr<StoreLookup> store;
    std::shared_ptr<AppState> appState;
    std::shared_ptr<SystemNoteStore> notes;

    static Platform &get();
};

} // namespace vantro
