#include "platform/linux/LinuxStoreLookup.h"

#include "platform/AppSettings.h"
#include "platform/Clock.h"
#include "platform/Console.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"
#include "platform/ui/FirstFrame.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace vantro {

namespace {

// The identifier is a setting, but it still goes into a URL: only as a value.
QString encodedId()
{
    return QString::fromLatin1(QUrl::toPercentEncoding(AppSettings::current().AppStoreId));
}

} // namespace

LinuxStoreLookup::LinuxStoreLookup(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    // The store is the one at the setting: a redirect elsewhere is a failed lookup.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

QUrl LinuxStoreLookup::lookupUrl()
{
    return QUrl(AppSettings::current().AppStoreURL + QStringLiteral("lookup?id=") + encodedId());
}

QUrl LinuxStoreLookup::storePageUrl()
{
    return QUrl(AppSettings::current().AppStoreURL + QStringLiteral("us/app/id%1?ls=1&mt=8").arg(encodedId()));
}

void LinuxStoreLookup::lookup(Completion completion)
{
    // Asked as the program becomes active: the request waits for the first frame.
    FirstFrame::afterShownWindow(this, [this, completion = std::move(completion)]() mutable {
        send(std::move(completion));
    });
}

void LinuxStoreLookup::send(Completion completion)
{
    const int timeoutMs = AppSettings::current().storeLookupTimeoutMs;
    QNetworkRequest request(lookupUrl());
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = m_network->get(request);
    // A whole-lookup deadline on the platform's clock; the transfer timeout above
    // only catches a silent peer.
    Platform::get().clock->singleShot(timeoutMs, reply, [reply] { reply->abort(); });
    connect(reply, &QNetworkReply::finished, this, [reply, completion = std::move(completion)] {
        reply->deleteLater();
        QString text;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError)
            consoleNote(QStringLiteral("store lookup failed: %1").arg(reply->errorString()));
        else if (status < 200 || status >= 300)
            consoleNote(QStringLiteral("store lookup failed: HTTP %1").arg(status));
        else
            text = QString::fromUtf8(reply->readAll());
        if (completion)
            completion(text);
    });
}

bool LinuxStoreLookup::openStorePage()
{
    return Platform::get().urls->open(storePageUrl());
}

} // namespace vantro
