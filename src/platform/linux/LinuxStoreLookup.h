#pragma once

#include "platform/StoreLookup.h"

#include <QObject>
#include <QUrl>

class QNetworkAccessManager;

namespace vantro {

// The store at the AppStoreURL setting: the lookup is a GET of "lookup?id=<AppStoreId>",
// the page "us/app/id<AppStoreId>?ls=1&mt=8", handed to the URL opener. A lookup that
// is redirected has failed.
class LinuxStoreLookup : public QObject, public StoreLookup {
    Q_OBJECT
public:
    explicit LinuxStoreLookup(QObject *parent = nullptr);

    static QUrl lookupUrl();
    static QUrl storePageUrl();

    void lookup(Completion completion) override;
    bool openStorePage() override;

private:
    void send(Completion completion);
    QNetworkAccessManager *m_network;
};

} // namespace vantro
