#pragma once

#include "platform/ui/AlertController.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace vantro {


// The store version check that runs each time the application becomes active: it
// asks the store's lookup service for the current version and offers a newer one
// ("版本有更新"), whose "更新" opens the store page. The lookup runs in the
// background (at most storeLookupTimeoutMs); while one runs, or while an offer is
// shown, a further check does nothing.
class AppUpdateChecker : public QObject {
    Q_OBJECT
public:
    explicit AppUpdateChecker(QObject *parent = nullptr);
    ~AppUpdateChecker() override;

    void checkAppUpdate();

    bool isLookingUp() const { return m_lookingUp; }
    bool isOfferShown() const { return !m_offer.isNull(); }
    AlertController *offer() const { return m_offer; }

    // The store's version out of the lookup text: the text after the first
    // "version":" up to the next double quote within 10 characters; nothing when
    // either is missing.
    static std::optional<QString> storeVersion(const QString &lookupText);
    // Dot-separated whole numbers, compared component by component; a component
    // reads its leading digits (0 when none) and a missing one counts 0, so 1.10 is
    // newer than 1.9 and 1.2 equals 1.2.0. Less than 0, 0 or more than 0.
    static int compareVersions(const QString &a, const QString &b);

private:
    void lookupFinished(const QString &text);
    void alertViewClickedButtonAtIndex(int buttonIndex);

    bool m_lookingUp = false;
    QPointer<AlertController> m_offer;
};

} // namespace vantro
