/*
 * Answers lookups with an empty list and stores with false, never calling the base jar, so nothing
 * offered here is kept.
 */
#include "net/CookielessJar.h"

#include <QNetworkCookie>

namespace vantro {

QList<QNetworkCookie> CookielessJar::cookiesForUrl(const QUrl &) const
{
    return {};
}

bool CookielessJar::setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &)
{
    return false;
}

bool CookielessJar::insertCookie(const QNetworkCookie &)
{
    return false;
}

bool CookielessJar::updateCookie(const QNetworkCookie &)
{
    return false;
}

} // namespace vantro
