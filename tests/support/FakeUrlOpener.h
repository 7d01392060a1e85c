#pragma once

#include "platform/UrlOpener.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace vantro::test {

// Other apps for tests: installed are the schemes the test lists (none at first);
// every probe and every opened URL is recorded.
class FakeUrlOpener : public UrlOpener {
public:
    bool canOpen(const QUrl &url) const override;
    bool open(const QUrl &url) override;

    void setInstalledSchemes(const QStringList &schemes) { installedSchemes = schemes; }

    QStringList installedSchemes;
    mutable QList<QUrl> probed;     // every canOpen, in order
    QList<QUrl> opened;             // every URL that was opened, in order
};

} // namespace vantro::test
