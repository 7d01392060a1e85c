/*
 * Fills a settings object from the build's constants, keeps one shared instance of it and checks
 * the addresses that carry secrets. The shared instance is made on the first call of current(),
 * and a change made through that reference is seen by later readers until reset(). validate()
 * hands its addresses to checkSecureUrl() one by one and returns the first message that is not
 * empty.
 */
#include "platform/AppSettings.h"

#include "BuildSettings.h"

#include <QHostAddress>
#include <QUrl>

#include <utility>

namespace vantro {

AppSettings AppSettings::fromBuild()
{
    AppSettings s;
    s.ServerBaseURL = QString::fromUtf8(build::ServerBaseURL);
    s.ServerImageBaseURL = QString::fromUtf8(build::ServerImageBaseURL);
    s.PushServiceURL = QString::fromUtf8(build::PushServiceURL);
    s.MapServiceURL = QString::fromUtf8(build::MapServiceURL);
    s.AppStoreURL = QString::fromUtf8(build::AppStoreURL);
    s.PushAppKey = QString::fromUtf8(build::PushAppKey);
    s.MapAccessKey = QString::fromUtf8(build::MapAccessKey);
    s.MapTileURL = QString::fromUtf8(build::MapTileURL);
    s.WechatAppId = QString::fromUtf8(build::WechatAppId);
    s.AppStoreId = QString::fromUtf8(build::AppStoreId);
    s.ServicePhoneNumber = QString::fromUtf8(build::ServicePhoneNumber);
    s.ServiceQQNumber = QString::fromUtf8(build::ServiceQQNumber);
    s.AppVersion = QString::fromUtf8(build::AppVersion);
    return s;
}

AppSettings &AppSettings::current()
{
    static AppSettings settings = fromBuild();
    return settings;
}

void AppSettings::reset()
{
    // Assigns into the existing object, so references taken from current() stay valid and see the
    // build's values again. The timeouts and the size limit return to the defaults in the struct.
    current() = fromBuild();
}

static bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

static QString checkSecureUrl(const char *name, const QString &text)
{
    const QUrl url(text);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("%1 is not a valid address: '%2'").arg(QLatin1String(name), text);
    if (url.scheme() == QLatin1String("https"))
        return {};
    if (url.scheme() == QLatin1String("http") && isLoopbackHost(url.host()))
        return {};
    return QStringLiteral("%1 must be an https:// address unless its host is a loopback address: '%2'")
        .arg(QLatin1String(name), text);
}

QString AppSettings::validate() const
{
    // Passwords and tokens, forced logouts, and the map access key travel to these.
    const std::pair<const char *, const QString *> checked[] = {
        {"ServerBaseURL", &ServerBaseURL},
        {"PushServiceURL", &PushServiceURL},
        {"MapServiceURL", &MapServiceURL},
    };
    for (const auto &[name, url] : checked) {
        if (QString problem = checkSecureUrl(name, *url); !problem.isEmpty())
            return problem;
    }
    return {};
}

} // namespace vantro
