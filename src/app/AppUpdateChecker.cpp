/*
 * A check runs in three steps: the store lookup, the comparison of its version with the running
 * one, and the offer, whose answer may open the store page. m_lookingUp marks the first step and
 * m_offer the last, and checkAppUpdate() starts nothing while either holds. Both callbacks keep
 * the checker in a QPointer, so an answer that arrives after its deletion is dropped. An empty
 * reply, a version that cannot be read or one that is not newer ends the check without a word.
 */
#include "app/AppUpdateChecker.h"

#include "platform/AppSettings.h"
#include "platform/Platform.h"
#include "platform/StoreLookup.h"
#include "platform/ui/AlertController.h"

#include <QStringList>

#include <algorithm>

namespace vantro {

namespace {

const QString kVersionMarker = QStringLiteral("\"version\":\"");
constexpr int kVersionSearchLength = 10;

// The leading digits of a component, without leading zeros ("" for none, which is 0).
QStringView wholeNumber(QStringView component)
{
    qsizetype end = 0;
    while (end < component.size() && component[end] >= u'0' && component[end] <= u'9')
        ++end;
    QStringView digits = component.first(end);
    while (!digits.isEmpty() && digits.front() == u'0')
        digits = digits.sliced(1);
    return digits;
}

// Compared as numbers of any length.
int compareWholeNumbers(QStringView a, QStringView b)
{
    // With leading zeros gone, the longer run of digits is the larger number: 10 beats 9 with no
    // conversion that could overflow.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return std::clamp(a.compare(b), -1, 1);
}

} // namespace

AppUpdateChecker::AppUpdateChecker(QObject *parent) : QObject(parent)
{
}

AppUpdateChecker::~AppUpdateChecker() = default;

void AppUpdateChecker::checkAppUpdate()
{
    if (m_lookingUp || isOfferShown())
        return;
    // Set before the lookup starts, so that a callback run at once still leaves it cleared.
    m_lookingUp = true;
    Platform::get().store->lookup([self = QPointer<AppUpdateChecker>(this)](const QString &text) {
        if (self)
            self->lookupFinished(text);
    });
}

void AppUpdateChecker::lookupFinished(const QString &text)
{
    // Cleared ahead of every return below; otherwise one failed lookup would block all later
    // checks.
    m_lookingUp = false;
    if (text.isEmpty())
        return;
    const std::optional<QString> storeVersion = AppUpdateChecker::storeVersion(text);
    if (!storeVersion)
        return;
    if (compareVersions(AppSettings::current().AppVersion, *storeVersion) >= 0)
        return;
    m_offer = AlertController::showAlert(QString(), QStringLiteral("版本有更新"),
                                         {QStringLiteral("取消"), QStringLiteral("更新")},
                                         [self = QPointer<AppUpdateChecker>(this)](int index) {
                                             if (self)
                                                 self->alertViewClickedButtonAtIndex(index);
                                         });
}

void AppUpdateChecker::alertViewClickedButtonAtIndex(int buttonIndex)
{
    m_offer.clear();
    if (buttonIndex != 1)
        return;
    Platform::get().store->openStorePage();
}

std::optional<QString> AppUpdateChecker::storeVersion(const QString &lookupText)
{
    const qsizetype marker = lookupText.indexOf(kVersionMarker);
    if (marker < 0)
        return std::nullopt;
    const qsizetype start = marker + kVersionMarker.size();
    // The closing quote must fall inside this window, so a version has at most 9 characters: from
    // 1.10.3","x the quote at 6 gives 1.10.3.
    const QStringView window = QStringView(lookupText).sliced(start).first(
        std::min<qsizetype>(kVersionSearchLength, lookupText.size() - start));
    const qsizetype quote = window.indexOf(u'"');
    if (quote < 0)
        return std::nullopt;
    return window.first(quote).toString();
}

int AppUpdateChecker::compareVersions(const QString &a, const QString &b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    const qsizetype count = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < count; ++i) {
        // The views point into left and right, which must outlive them. For 1.2 against 1.2.0 the
        // third pair is empty on both sides, hence equal.
        const QStringView l = i < left.size() ? wholeNumber(left[i]) : QStringView();
        const QStringView r = i < right.size() ? wholeNumber(right[i]) : QStringView();
        if (const int order = compareWholeNumbers(l, r))
            return order;
    }
    return 0;
}

} // namespace vantro
