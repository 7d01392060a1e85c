/*
 * Reads the status out of an Alipay result and calls one of two stored callbacks. A return URL
 * goes to the client, whose answer reaches reportResult through the shared instance. The callbacks
 * stay stored after a call, so a further result runs them again until they are replaced or reset.
 */
#include "wallet/AlipayUtil.h"

#include "platform/NumberText.h"
#include "platform/AlipayClient.h"
#include "platform/Platform.h"

namespace vantro {

namespace {

constexpr qint64 kPaid = 9000;

qint64 resultStatusOf(const QVariantMap &resultDic)
{
    const QVariant status = resultDic.value(QStringLiteral("resultStatus"));
    if (status.typeId() == QMetaType::QString || status.typeId() == QMetaType::QByteArray)
        return leadingInteger(status.toString());
    bool ok = false;
    const qint64 value = status.toLongLong(&ok);
    // A missing or unreadable status counts as 0, which differs from kPaid and so ends as a
    // failure.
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

void AlipayUtil::reportResult(const QVariantMap &resultDic) const
{
    // Read when the result arrives: the pair held now hears of it.
    if (resultStatusOf(resultDic) == kPaid) {
        // The copy lets the callback replace or reset the stored pair while it runs.
        if (const Callback succeed = m_succeedCallback)
            succeed(QStringLiteral("支付成功"));
        return;
    }
    if (const Callback failed = m_failedCallback) {
        const QVariant memo = resultDic.value(QStringLiteral("memo"));
        failed(memo.isValid() && !memo.isNull() ? std::optional<QString>(memo.toString()) : std::nullopt);
    }
}

void AlipayUtil::reset()
{
    m_succeedCallback = {};
    m_failedCallback = {};
}

} // namespace vantro
