#pragma once

#include <QString>

#include <mutex>

namespace httplib {
struct Request;
struct Response;
}

namespace sandbox {

class SampleService;
class StandIn;
struct RecordedRequest;
struct Reply;

// New drivers: "usr/addDriver.shtml" takes a registration (the SMS code sent to the
// number, the fields and the four document photos as JPEG parts) and keeps the driver,
// not yet vetted, in the sample service's registry; he can log in at once. The photos
// are not kept. The admin path "/admin/vet" ({"mobile": ...}, from this machine only)
// vets a driver, from his next login on. Thread-safe.
class RegistrationService {
public:
    static constexpr const char *taken = "该手机号已注册";
    static constexpr const char *incomplete = "资料不完整";
    static constexpr const char *badCode = "验证码无效";

    explicit RegistrationService(SampleService &service);
    RegistrationService(const RegistrationService &) = delete;
    RegistrationService &operator=(const RegistrationService &) = delete;

    void install(StandIn &standIn);

    // Vets the driver; false for an unknown number.
    bool vet(const QString &mobile);

private:
    Reply addDriver(const RecordedRequest &request);
    void answerVet(const httplib::Request &request, httplib::Response &response);

    SampleService &m_service;
    std::mutex m_mutex;
    int m_lastId = 20000;
};

} // namespace sandbox
