/*
 * Resolves "/payapp/<app>" against ServerBaseURL; the leading slash replaces the base URL's own
 * path.
 */
#include "platform/linux/PayAppAddress.h"

#include "platform/AppSettings.h"

namespace vantro {

QUrl PayAppAddress::of(const QString &app)
{
    const QUrl base(AppSettings::current().ServerBaseURL);
    return base.resolved(QUrl(QStringLiteral("/payapp/") + app));
}

} // namespace vantro
