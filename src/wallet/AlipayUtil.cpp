/*
 * Alipay results come back by two routes, the callback given along with the order and the URL that
 * reopens the program, and both end in reportResult on the shared instance. The callbacks wait in
 * two members between payOrder and the result, so a payment has to be started before its result
 * can reach a caller.
 */
#include "wallet/AlipayUtil.h"

#include "platform/NumberText.h"
#include "platform/AlipayClient.h"
#include "platform/AppState.h"
#include "platform/Platform.h"

#include <utility>

namespace vantro {

namespace {

constexpr qint64 kPaid = 9000;

qint64 resultStatusOf(const QVariantMap &resultDic)
{
    const QVariant status = resultDic.value(QStringLiteral("resultStatus"));
    // Text such as "9000" goes through leadingInteger, other types through toLongLong. A missing
    // key gives an invalid QVariant, whose conversion fails, so it counts as 0 and takes the
    // failure path.
    if (status.typeId() == QMetaType::QString || status.typeId() == QMetaType::QByteArray)
        return leadingInteger(status.toString());
    bool ok = false;
    const qint64 value = status.toLongLong(&ok);
    return ok ? value : 0;
}

} // namespace

AlipayUtil &AlipayUtil::sharedUtil()
{
    static AlipayUtil util;
    return util;
}

bool AlipayUtil::handleOpenURL(const QUrl &url)
{
    Platform::get().alipay->processOrderWithPaymentResult(url, [](const QVariantMap &resultDic) {
        sharedUtil().reportResult(resultDic);
    });
    return true;
}

void AlipayUtil::payOrder(const QString &orderStr, Callback onOK, Callback onFail)
{
    m_succeedCallback = std::move(onOK);
    m_failedCallback = std::move(onFail);
    Platform::get().alipay->payOrder(orderStr, kAppUrlScheme, [](const QVariantMap &resultDic) {
        sharedUtil().reportResult(resultDic);
    });
}

void AlipayUtil::reportResult(const QVariantMap &resultDic)
{
    // Read when the result arrives: the pair held now hears of it, and only it.
    const Callback succeed = std::exchange(m_succeedCallback, {});
    // Both members are empty before either callback runs, so a callback may call payOrder again
    // without its new pair being wiped here.
    const Callback failed = std::exchange(m_failedCallback, {});
    if (resultStatusOf(resultDic) == kPaid) {
        if (succeed)
            succeed(QStringLiteral("支付成功"));
        return;
    }
    if (failed) {
        const QVariant memo = resultDic.value(QStringLiteral("memo"));
        // A memo that is present but empty still goes out as a string, not as nullopt.
        failed(memo.isValid() && !memo.isNull() ? std::optional<QString>(memo.toString()) : std::nullopt);
    }
}

void AlipayUtil::reset()
{
    m_succeedCallback = {};
    m_failedCallback = {};
}

} // namespace vantro
