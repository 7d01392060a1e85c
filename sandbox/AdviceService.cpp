#include "sandbox/AdviceService.h"

#include "sandbox/SampleService.h"
#include "sandbox/StandIn.h"

#include <QRegularExpression>

#include <functional>
#include <ostream>

namespace sandbox {

AdviceService::AdviceService(SampleService &drivers, std::ostream &out) : m_drivers(drivers), m_out(out) {}

void AdviceService::install(StandIn &standIn)
{
    const auto driverPath = [&](const char *path, Reply (AdviceService::*handler)(const RecordedRequest &, const QString &)) {
        SampleService::handleDriverPath(standIn, m_drivers.drivers(), path, std::bind_front(handler, this));
    };
    driverPath("usr/addAdvice.shtml", &AdviceService::addAdvice);
    driverPath("usr/sendInvest.shtml", &AdviceService::sendInvest);
}

Reply AdviceService::addAdvice(const RecordedRequest &request, const QString &mobile)
{
    const QString advice = request.field(QStringLiteral("advice"));
    if (advice.isEmpty())
        return Reply::refusal(QStringLiteral("请输入反馈内容"));
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_advices.emplace_back(mobile, advice);
    return Reply::success();
}

Reply AdviceService::sendInvest(const RecordedRequest &request, const QString &mobile)
{
    const QString type = request.field(QStringLiteral("type"));
    const QString to = request.field(QStringLiteral("mobile"));
    if (type != QLatin1String("0") && type != QLatin1String("1"))
        return Reply::refusal(QStringLiteral("推荐类型有误"));
    static const QRegularExpression validMobile(QStringLiteral("^1\\d{10}$"));
    if (!validMobile.match(to).hasMatch())
        return Reply::refusal(QStringLiteral("请输入有效的手机号"));
    if (to == mobile)
        return Reply::refusal(QString::fromUtf8(ownNumberRefused));
    const QString driverName = m_drivers.driverRecord(mobile).value(QStringLiteral("driver_name")).toString();
    const QString who = driverName.isEmpty() ? mobile : driverName;
    const QString text = type == QLatin1String("0")
                             ? QStringLiteral("【Vantro】%1邀请您乘坐城际拼车,下载 Vantro 即可预约出行。").arg(who)
                             : QStringLiteral("【Vantro】%1邀请您成为 Vantro 司机,下载司机端注册即可接单。").arg(who);
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_referrals.push_back({mobile, type, to, text});
    m_out << "sms to " << to.toStdString() << ": " << text.toStdString() << std::endl;
    return Reply::success();
}

std::vector<QString> AdviceService::advicesOf(const QString &mobile) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<QString> advices;
    for (const auto &[from, advice] : m_advices) {
        if (from == mobile)
            advices.push_back(advice);
    }
    return advices;
}

std::vector<AdviceService::Referral> AdviceService::referrals() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_referrals;
}

} // namespace sandbox
