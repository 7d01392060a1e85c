/*
 * Carries a redirect's status and target inside the request path itself, so the route keeps no
 * state: via() writes the path and the handler installed by mount() takes it apart again.
 */
#include "support/RedirectRoute.h"

#include "sandbox/StandIn.h"

namespace vantro::test {

void RedirectRoute::mount(sandbox::StandIn &from)
{
    from.mount(prefix, [](const sandbox::RecordedRequest &request) {
        const QString rest = request.path.mid(qsizetype(std::string(prefix).size()));
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        sandbox::Reply reply;
        reply.status = rest.left(slash).toInt();
        QByteArray location = "http://" + rest.mid(slash + 1).toUtf8();
        if (!request.query.isEmpty())
            location += "?" + request.query;
        reply.headers = {{"Location", location}};
        reply.contentType = "text/plain";
        reply.body = "moved";
        return reply;
    });
}

QString RedirectRoute::via(const sandbox::StandIn &from, int status, const sandbox::StandIn &to, const QString &toPath)
{
    const QString target = to.baseUrl().mid(qsizetype(std::string("http://").size())) + toPath;
    return from.baseUrl() + QString::fromLatin1(prefix).mid(1) + QString::number(status) + QLatin1Char('/') + target;
}

bool RedirectRoute::startOtherHost(sandbox::StandIn &to)
{
    return to.start(otherHost);
}

} // namespace vantro::test
