#pragma once

#include <QString>

#include <iosfwd>
#include <mutex>
#include <utility>
#include <vector>

namespace sandbox {

class SampleService;
class StandIn;
struct RecordedRequest;
struct Reply;

// The driver's word to the service: opinions ("usr/addAdvice.shtml"), kept with the
// driver who sent them, and referrals ("usr/sendInvest.shtml"), whose text message is
// printed instead of sent. A driver cannot recommend his own number. A token of no
// session gets the service's expired answer. Thread-safe.
class AdviceService {
public:
    struct Referral {
        QString from;       // the driver's mobile
        QString type;       // "0" a passenger, "1" a driver
        QString mobile;     // who gets the text message
        QString text;
    };

    // Text messages go to out (the program's standard output).
    AdviceService(SampleService &drivers, std::ostream &out);
    AdviceService(const AdviceService &) = delete;
    AdviceService &operator=(const AdviceService &) = delete;

    void install(StandIn &standIn);

    // The opinions of a driver, in the order they came.
    std::vector<QString> advicesOf(const QString &mobile) const;
    std::vector<Referral> referrals() const;

    static constexpr const char *ownNumberRefused = "不能推荐自己的手机号";

private:
    Reply addAdvice(const RecordedRequest &request, const QString &mobile);
    Reply sendInvest(const RecordedRequest &request, const QString &mobile);

    SampleService &m_drivers;
    std::ostream &m_out;
    mutable std::mutex m_mutex;
    std::vector<std::pair<QString, QString>> m_advices;    // mobile, opinion
    std::vector<Referral> m_referrals;
};

} // namespace sandbox
