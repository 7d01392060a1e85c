#include "sandbox/TileService.h"

#include "sandbox/StandIn.h"
#include "sandbox/TilePainter.h"

#include <QRegularExpression>

namespace sandbox {

void TileService::mount(StandIn &standIn, const std::string &prefix)
{
    const QString start = QString::fromStdString(prefix);
    standIn.mount(prefix, [start](const RecordedRequest &request) {
        static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,7})/(\\d{1,7})\\.png$"));
        const QRegularExpressionMatch match = pattern.match(request.path.mid(start.size()));
        Reply reply;
        reply.status = 404;
        reply.contentType = "text/plain";
        if (request.method != QLatin1String("GET") || !match.hasMatch())
            return reply;
        const QByteArray png = TilePainter::png(match.captured(1).toInt(), match.captured(2).toInt(),
                                                match.captured(3).toInt());
        if (png.isEmpty())
            return reply;
        reply.status = 200;
        reply.body = png;
        reply.contentType = "image/png";
        reply.headers << qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=604800"));
        return reply;
    });
}

} // namespace sandbox
