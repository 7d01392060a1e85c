/*
 * Turns a help query into form fields and posts it, passing the caller's callbacks on to HttpUtil.
 */
#include "driver_centre/HelpRequest.h"

#include "driver_centre/OMHelpMenu.h"
#include "net/HttpUtil.h"
#include "platform/AppSettings.h"

namespace vantro {

void HelpRequest::send(HelpType type, std::optional<qint64> id, std::optional<HelpLevel> level, Ok ok, Failure ng)
{
    QVariantMap param{{QStringLiteral("type"), QString::number(int(type))}};
    // An absent value is left out, not sent as zero: the topics go as type=1 alone, the entries of
    // topic 5 as type=1, id=5, level=1.
    if (id)
        param.insert(QStringLiteral("id"), QString::number(*id));
    if (level)
        param.insert(QStringLiteral("level"), QString::number(int(*level)));
    HttpUtil::instance().startNormalAsyncAction<OMHelpMenu>(
        AppSettings::current().ServerBaseURL + QStringLiteral("sys/getNewHelp.shtml"), param, std::move(ok),
        std::move(ng), HttpRequestType::Post, true);
}

} // namespace vantro
