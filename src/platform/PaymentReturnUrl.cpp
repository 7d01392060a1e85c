/*
 * Reads and builds the URLs that carry a payment result back to the application. Both readers
 * first check scheme and host through isOurs, then take each query value through item, which tells
 * a missing value from an empty one. The builders run the other way through add and make, so what
 * they write under the application's own scheme can be read back here. A WeChat message goes from
 * wechatMessage to deliver, which runs the matching receiver method before it returns.
 */
#include "platform/PaymentReturnUrl.h"

#include "platform/NumberText.h"

#include <QUrlQuery>

#include <algorithm>
#include <climits>

namespace vantro {

namespace {

const QString kResultStatus = QStringLiteral("resultStatus");
const QString kMemo = QStringLiteral("memo");
const QString kResult = QStringLiteral("result");
const QString kErrCode = QStringLiteral("errCode");
const QString kErrStr = QStringLiteral("errStr");
const QString kResp = QStringLiteral("resp");
const QString kReq = QStringLiteral("req");
const QString kPayKind = QStringLiteral("pay");
const QString kLaunchKind = QStringLiteral("launch");

// Only scheme and host are compared, not the path. The host passed in must be lower case, as QUrl
// has already lowered its own side.
bool isOurs(const QUrl &url, const QString &host)
{
    // Schemes and host names read the same in any case; QUrl keeps them in lower case.
    return url.isValid() && url.scheme() == kAppUrlScheme.toLower() && url.host() == host;
}

// A value that is present is never null, even when it is empty.
std::optional<QString> item(const QUrlQuery &query, const QString &key)
{
    // queryItemValue answers an empty text for a missing key too, so presence has to be asked
    // first.
    if (!query.hasQueryItem(key))
        return std::nullopt;
    // Decodes what add encoded, "%26" back to "&"; of several items with the same key the first
    // counts.
    const QString value = query.queryItemValue(key, QUrl::FullyDecoded);
    return value.isNull() ? QStringLiteral("") : value;
}

void add(QUrlQuery &query, const QString &key, const QString &value)
{
    // Encoding the value first keeps its own delimiters and percent signs from being read as part
    // of the query: "a&b" travels as "a%26b", and a literal "%26" as "%2526".
    query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
}

QUrl make(const QString &scheme, const QString &host, const QUrlQuery &query)
{
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    url.setPath(QStringLiteral("/"));
    url.setQuery(query);
    return url;
}

} // namespace

std::optional<QVariantMap> PaymentReturnUrl::alipayResult(const QUrl &url)
{
    if (!isOurs(url, kAlipayHost))
        return std::nullopt;
    const QUrlQuery query(url);
    QVariantMap result;
    for (const QString &key : {kResultStatus, kMemo, kResult})
        if (const auto value = item(query, key))
            result.insert(key, *value);
    return result;
}

// Entries under other keys are left out, and numbers become text (9000 gives "9000"). With a
// scheme other than the default, alipayResult will not recognise the URL.
QUrl PaymentReturnUrl::alipayUrl(const QVariantMap &resultDic, const QString &scheme)
{
    QUrlQuery query;
    for (const QString &key : {kResultStatus, kMemo, kResult})
        if (resultDic.contains(key))
            add(query, key, resultDic.value(key).toString());
    return make(scheme, kAlipayHost, query);
}

std::optional<PaymentReturnUrl::WechatMessage> PaymentReturnUrl::wechatMessage(const QUrl &url)
{
    if (!isOurs(url, kWechatHost))
        return std::nullopt;
    const QUrlQuery query(url);
    // A request wins over a response: "?req=launch&errCode=0" is read as a Req and its error code
    // is ignored.
    if (const auto req = item(query, kReq)) {
        WechatClient::Req r;
        r.type = *req == kLaunchKind ? WechatClient::Req::Type::LaunchFromWechat : WechatClient::Req::Type::Other;
        return r;
    }
    const auto errCode = item(query, kErrCode);
    if (!errCode)
        return std::nullopt;
    WechatClient::Resp resp;
    const auto kind = item(query, kResp);
    // A missing "resp" means a pay response, which is why wechatUrl writes that key only for the
    // other kind.
    resp.type = !kind || *kind == kPayKind ? WechatClient::Resp::Type::Pay : WechatClient::Resp::Type::Other;
    // Clamped before narrowing, since a plain cast could wrap: 4294967296 would become 0, the code
    // for done, but here becomes 2147483647.
    resp.errCode = int(std::clamp<qint64>(leadingInteger(*errCode), INT_MIN, INT_MAX));
    resp.errStr = item(query, kErrStr);
    return resp;
}

void PaymentReturnUrl::deliver(const WechatMessage &message, WechatClient::Receiver *receiver)
{
    if (!receiver)
        return;
    if (const auto *req = std::get_if<WechatClient::Req>(&message))
        receiver->onReq(*req);
    else
        receiver->onResp(std::get<WechatClient::Resp>(message));
}

QUrl PaymentReturnUrl::wechatUrl(const WechatClient::Resp &resp, const QString &scheme)
{
    QUrlQuery query;
    if (resp.type != WechatClient::Resp::Type::Pay)
        add(query, kResp, QStringLiteral("other"));
    add(query, kErrCode, QString::number(resp.errCode));
    // An absent errStr stays absent after the round trip, while an empty one comes back present
    // and empty.
    if (resp.errStr)
        add(query, kErrStr, *resp.errStr);
    return make(scheme, kWechatHost, query);
}

QUrl PaymentReturnUrl::wechatUrl(const WechatClient::Req &req, const QString &scheme)
{
    QUrlQuery query;
    add(query, kReq, req.type == WechatClient::Req::Type::LaunchFromWechat ? kLaunchKind : QStringLiteral("other"));
    return make(scheme, kWechatHost, query);
}

} // namespace vantro
