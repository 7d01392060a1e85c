#include "DispatchStandInTest.h"

#include "sandbox/AdminSecret.h"
#include "sandbox/RegistrationService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <optional>
#include <string>

using namespace vantro;
using sandbox::AdminSecret;

namespace {

// The stand-in's admin paths, each with a body it would act on.
struct AdminPath {
    const char *path;
    const char *body;
} const kAdminPaths[] = {
    {"/admin/book", R"({"bkId":"EVIL1"})"},
    {"/admin/ticket", R"({"bkId":"EVIL1"})"},
    {"/admin/take", R"({"bkId":"EVIL1"})"},
    {"/admin/cancel", R"({"bkId":"EVIL1"})"},
    {"/admin/vet", R"({"mobile":"13800138001"})"},
    {"/push/admin/send", R"({"aps":{"alert":"x"},"from":"{\"op\":\"relogin\"}"})"},
};

// Sets an environment variable (or unsets it, for nullopt) until the end of the scope.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const std::optional<QByteArray> &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

int modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

class AdminPaths : public test::DispatchStandInTest {
protected:
    void SetUp() override
    {
        registration.install(standIn);
        DispatchStandInTest::SetUp();
    }

    sandbox::RegistrationService registration{sample};

    int post(const char *path, const char *body, const httplib::Headers &headers, const char *type)
    {
        httplib::Client http("127.0.0.1", standIn.port());
        const auto reply = http.Post(path, headers, body, type);
        return reply ? reply->status : -1;
    }
};

TEST_F(AdminPaths, OnlyTheRunsSecretWithoutAForeignOriginIsAnswered)
{
    enum class Secret { None, Wrong, CutShort, Right };
    struct Case {
        const char *what;
        Secret secret;
        const char *origin;     // none when null
        const char *type;
        bool answered;
    } const cases[] = {
        {"a web page's plain-text post", Secret::None, "http://evil.example", "text/plain", false},
        {"no secret", Secret::None, nullptr, "application/json", false},
        {"a wrong secret", Secret::Wrong, nullptr, "application/json", false},
        {"the secret cut short", Secret::CutShort, nullptr, "application/json", false},
        {"the secret from a web page", Secret::Right, "http://evil.example", "text/plain", false},
        {"the secret from a sandboxed page", Secret::Right, "null", "application/json", false},
        {"the secret", Secret::Right, nullptr, "application/json", true},
        {"the secret from the stand-in's own origin", Secret::Right, "own", "application/json", true},
    };
    const std::string secret = standIn.adminSecret();
    ASSERT_EQ(secret.size(), 64u);
    for (const Case &c : cases) {
        httplib::Headers headers;
        std::string presented;
        switch (c.secret) {
        case Secret::None: break;
        case Secret::Wrong: presented = secret.substr(0, 63) + (secret.back() == '0' ? "1" : "0"); break;
        case Secret::CutShort: presented = secret.substr(0, 63); break;
        case Secret::Right: presented = secret; break;
        }
        if (!presented.empty())
            headers.emplace(AdminSecret::header, presented);
        if (c.origin)
            headers.emplace("Origin", std::string(c.origin) == "own"
                                          ? "http://127.0.0.1:" + std::to_string(standIn.port())
                                          : std::string(c.origin));
        for (const AdminPath &admin : kAdminPaths) {
            SCOPED_TRACE(std::string(admin.path) + ": " + c.what);
            const int status = post(admin.path, admin.body, headers, c.type);
            if (c.answered) {
                EXPECT_NE(status, 403);
                EXPECT_GT(status, 0);
            } else {
                EXPECT_EQ(status, 403);
                EXPECT_EQ(bookings.stateOf("EVIL1"), sandbox::BookingService::State::Cancelled);   // never made
                EXPECT_EQ(sample.driverRecord("13800138001").value("status").toInt(), 0);          // not vetted
            }
        }
    }
}

TEST_F(AdminPaths, EachRunsSecretIsNewAndOnlyTheUserCanReadIt)
{
    QTemporaryDir home;
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    const QString config = home.filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(QDir().mkpath(runtime + QStringLiteral("/vantro-sandbox")));   // left wider by someone
    const ScopedEnv configHome("XDG_CONFIG_HOME", config.toLocal8Bit());
    struct Case {
        const char *what;
        std::optional<QByteArray> runtimeDir;
        QString folder;
    } const cases[] = {
        {"in the runtime folder", runtime.toLocal8Bit(), runtime + QStringLiteral("/vantro-sandbox")},
        {"without one, in the config folder", std::nullopt, config + QStringLiteral("/vantro-sandbox")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedEnv runtimeDir("XDG_RUNTIME_DIR", c.runtimeDir);
        sandbox::StandIn one;
        ASSERT_TRUE(one.start()) << one.startError().toStdString();
        const QString file = c.folder + QStringLiteral("/admin-127.0.0.1-%1.secret").arg(one.port());
        QFile secret(file);
        ASSERT_TRUE(secret.open(QIODevice::ReadOnly));
        EXPECT_EQ(secret.readAll(), QByteArray::fromStdString(one.adminSecret()) + "\n");
        EXPECT_EQ(modeOf(file), 0600);
        EXPECT_EQ(modeOf(c.folder), 0700);
        EXPECT_EQ(QDir(c.folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
        EXPECT_NE(one.adminSecret(), standIn.adminSecret());
        one.stop();
        EXPECT_FALSE(QFile::exists(file));
    }
}

} // namespace
