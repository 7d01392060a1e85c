/*
 * Runs the settings check over sets of three addresses and reads its answer: an empty text means
 * usable, otherwise the text begins with the name of the refused setting.
 */
#include "platform/AppSettings.h"

#include <gtest/gtest.h>

using namespace vantro;

namespace {

// Secrets travel to the service, the push service and the map service: each must
// be https unless it stays on this machine.
TEST(SettingsCheck, EveryAddressThatCarriesSecretsIsHttpsUnlessOnLoopback)
{
    // Each refused row breaks one address only, so the name expected is never in doubt. Loopback
    // includes localhost, [::1] and 127.0.0.2. It excuses only http, so ftp is refused even there,
    // and an empty address is refused too. "127.0.0.1.example.com" merely starts like a loopback
    // address, so comparing prefixes would wrongly accept it.
    struct Case {
        const char *server, *push, *map;
        const char *refused;     // the setting named in the answer, or "" for usable
    } cases[] = {
        {"http://127.0.0.1:18480/api/", "http://127.0.0.1:18480/push/", "http://127.0.0.1:18480/map/", ""},
        {"https://car.example.com/api/", "https://push.example.com/", "https://maps.example.com/", ""},
        {"http://localhost/api/", "http://[::1]:1/push/", "http://127.0.0.2/map/", ""},
        {"http://car.example.com/api/", "https://push.example.com/", "https://maps.example.com/", "ServerBaseURL"},
        {"https://car.example.com/api/", "http://push.example.com/", "https://maps.example.com/", "PushServiceURL"},
        {"https://car.example.com/api/", "https://push.example.com/", "http://maps.example.com/", "MapServiceURL"},
        {"https://car.example.com/api/", "https://push.example.com/", "ftp://127.0.0.1/map/", "MapServiceURL"},
        {"https://car.example.com/api/", "https://push.example.com/", "", "MapServiceURL"},
        {"https://car.example.com/api/", "https://push.example.com/", "http://127.0.0.1.example.com/", "MapServiceURL"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.map);
        // Starting from the build's settings keeps everything but the three addresses the same in
        // each case.
        AppSettings settings = AppSettings::fromBuild();
        settings.ServerBaseURL = QString::fromLatin1(c.server);
        settings.PushServiceURL = QString::fromLatin1(c.push);
        settings.MapServiceURL = QString::fromLatin1(c.map);
        const QString problem = settings.validate();
        // Tests the first character, which is zero for "".
        if (*c.refused) {
            EXPECT_TRUE(problem.startsWith(QLatin1String(c.refused))) << problem.toStdString();
        } else {
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        }
    }
    EXPECT_TRUE(AppSettings::fromBuild().validate().isEmpty()) << "the build's own settings";
}

} // namespace
