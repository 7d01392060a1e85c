#pragma once

#include "net/BaseModel.h"
#include "net/HttpRequestType.h"
#include "net/JsonModelMapper.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <QPointer>

#include <functional>
#include <memory>
#include <map>
#include <type_traits>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;

namespace vantro {

class SessionTokenSource;

// The one request path to the service. Every request: reachability test, a log
// line, the session token when asked, the fields form-encoded, the JSON reply
// mapped onto the caller's model. Exactly one of ok and ng runs, once, on the main
// thread: ok with the model (nullptr when the reply does not map; also when the
// service refused), ng with a message ready to show.
//
//     HttpUtil::instance().startNormalAsyncAction<OMLoginInfo>(
//         AppSettings::current().ServerBaseURL + "usr/login.shtml",
//         {{"usrName", mobile}, {"pwd", password}, {"type", 1}},
//         [](std::shared_ptr<OMLoginInfo> reply) { ... },
//         [](const QString &message) { ... },
//         HttpRequestType::Post, true);
//
// One kept client serves every request, so connections stay open between them. A
// request ends in failure after requestTimeoutMs from its send (on the platform's
// clock) however the bytes trickle, on any status outside 200-299 (redirects are
// never followed) and when its reply grows beyond maxReplyBytes.
class HttpUtil {
public:
    using Failure = std::function<void(const QString &message)>;
    using ModelFactory = std::function<std::shared_ptr<BaseModel>(const QByteArray &reply)>;

    static HttpUtil &instance();

    bool isNetworkValid() const;

    // url: ServerBaseURL followed by the path. param: field name to text or number.
    // needToken: add the session's token as "token" when a driver is logged in.
    template <class Model>
    void startNormalAsyncAction(const QString &url, const QVariantMap &param,
                                std::function<void(std::shared_ptr<Model>)> ok, Failure ng,
                                HttpRequestType requestType, bool needToken)
    {
        static_assert(std::is_base_of_v<BaseModel, Model>, "reply models derive from BaseModel");
        startNormalAsyncAction(
            url, param, [](const QByteArray &reply) -> std::shared_ptr<BaseModel> {
                return JsonModelMapper::fromJson<Model>(reply);
            },
            [ok = std::move(ok)](std::shared_ptr<BaseModel> model) { ok(std::static_pointer_cast<Model>(model)); },
            std::move(ng), requestType, needToken);
    }

    // The same with the model made by a function of the reply bytes.
    void startNormalAsyncAction(const QString &url, const QVariantMap &param, ModelFactory model,
                                std::function<void(std::shared_ptr<BaseModel>)> ok, Failure ng,
                                HttpRequestType requestType, bool needToken);

    // The default headers of every request: the preferred languages (the current
    // locale's) with falling q, and "name/version (model; iOS version; Scale/x.xx)"
    // in ASCII.
    static QByteArray acceptLanguage();
    static QByteArray acceptLanguageFor(const QStringList &languages);
    static QByteArray userAgent();

    // The kept client itself, for requests of another form than this path's (the
    // document-photo upload): its connections, and no redirect followed. Requests sent
    // on it end with abortAll() too, their callbacks unrun, when they connect them with
    // the reply as context.
    QNetworkAccessManager *sharedClient() { return client(); }

    // The session installs itself here; without it nobody is logged in.
    void setSessionTokenSource(SessionTokenSource *source);

    // Aborts every request in flight; none of their callbacks runs and their
    // deadlines are dropped. Idle kept connections are closed too. For tests that
    // must leave nothing behind.
    static void abortAll();

private:
    HttpUtil();
    ~HttpUtil();

    struct Made;        // what is made once and kept for every request

    QNetworkAccessManager *client();

    SessionTokenSource *m_session = nullptr;
    std::unique_ptr<Made> m_made;
    QPointer<QNetworkAccessManager> m_client;   // made on first use, on the main thread
    std::map<QNetworkReply *, QObject *> m_inFlight;   // each with its deadline's context
};

} // namespace vantro
