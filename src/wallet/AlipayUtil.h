#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace vantro {

// The Alipay channel of a top-up: turns the Alipay client's result into one call of
// the pending success or failure callback. One instance for the run.
class AlipayUtil {
public:
    // The message; absent where the Alipay client gave no memo.
    using Callback = std::function<void(const std::optional<QString> &message)>;

    static AlipayUtil &sharedUtil();

    // Sets the pending pair (replacing one still pending), then hands the order text,
    // as the service signed it, to the Alipay client with the program's own scheme.
    void payOrder(const QString &orderStr, Callback onOK, Callback onFail);

    // The pair that the next result goes to; each replaces the one held before.
    void setSucceedCallback(Callback callback) { m_succeedCallback = std::move(callback); }
    void setFailedCallback(Callback callback) { m_failedCallback = std::move(callback); }

    // The URL with which the Alipay app returned: the client reads the result out of
    // it and the pending pair hears of it. Always true.
    bool handleOpenURL(const QUrl &url);

    // A result of the Alipay client: "resultStatus" 9000 (a number or its text) is
    // paid and runs the success callback with "支付成功"; any other, or none, runs
    // the failure callback with the "memo". One result per payment: the pair is
    // taken away by the first, so a replayed or unsolicited return reports nothing.
    void reportResult(const QVariantMap &resultDic);

    // Tests only: drops the pending pair.
    void reset();

private:
    AlipayUtil() = default;

    Callback m_succeedCallback;
    Callback m_failedCallback;
};

} // namespace vantro
