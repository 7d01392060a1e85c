#pragma once

#include <QNetworkCookieJar>

namespace vantro {

// The kept client's cookie jar: it keeps no cookie and gives none, so that no request
// on the client carries a cookie, whatever its cookie attributes say.
class CookielessJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;

    QList<QNetworkCookie> cookiesForUrl(const QUrl &url) const override;
    bool setCookiesFromUrl(const QList<QNetworkCookie> &cookieList, const QUrl &url) override;
    bool insertCookie(const QNetworkCookie &cookie) override;
    bool updateCookie(const QNetworkCookie &cookie) override;
};

} // namespace vantro
