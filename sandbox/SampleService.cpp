#include "sandbox/SampleService.h"

#include "sandbox/StandIn.h"

namespace sandbox {

void SampleService::install(StandIn &standIn)
{
    // One line per path of the service; each answers like the real one.
    standIn.handle(QStringLiteral("usr/setEqNo.shtml"), [this](const RecordedRequest &r) { return setEqNo(r); });
}

QString SampleService::pushRegistrationOf(const QString &mobile) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_pushRegistrations.find(mobile);
    return it == m_pushRegistrations.end() ? QString() : it->second;
}

// The push identifier of a driver's device, so that pushes can reach him.
Reply SampleService::setEqNo(const RecordedRequest &request)
{
    const QString number = request.field(QStringLiteral("no"));
    if (number.isEmpty())
        return Reply::json(R"({"success":false,"code":1,"msg":"缺少设备号"})");
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_pushRegistrations[request.field(QStringLiteral("mobile"))] = number;
    return Reply::success();
}

} // namespace sandbox
