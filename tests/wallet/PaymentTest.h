/*
 * Gives the payment tests a common fixture in which a return URL travels the same way as in the
 * application. A fake client opens the URL on the fake application object, the handler installed
 * in SetUp picks the wrapper by host, and the wrapper's callbacks add a line to `told` for the
 * test to compare. The wrappers are shared by the whole process, so TearDown resets them between
 * tests.
 */
#pragma once

#include "platform/AppState.h"
#include "platform/Platform.h"
#include "platform/WechatClient.h"
#include "platform/ui/Window.h"
#include "support/ConsoleCapture.h"
#include "support/FakeAlipayClient.h"
#include "support/FakeAppState.h"
#include "support/FakeWechatClient.h"
#include "support/ManualClock.h"
#include "support/PlatformTest.h"
#include "wallet/AlipayUtil.h"
#include "wallet/WechatPayutil.h"

#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in QString's own
// namespace, the global one, and not in vantro::test.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace vantro::test {

// The fake payment clients and application object, a shown window for alerts, and
// the shell's routing of return URLs by host as the application installs it. Each
// wrapper's pending pair writes what it is told into `told`.
class PaymentTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        console = std::make_unique<ConsoleCapture>();
        Platform &platform = Platform::get();
        platform.alipay = alipay;
        platform.wechat = wechat;
        platform.appState = app;
        app->setOpenUrlHandler([this](const QUrl &url, const QString &source) {
            // Noted before the routing, so the source is recorded for URLs of every host.
            openedFrom << source;
            if (url.host() == QLatin1String("safepay"))
                return AlipayUtil::sharedUtil().handleOpenURL(url);
            // The WeChat URL goes through the client with the shared wrapper as its receiver, so a
            // refusal by the client becomes the handler's answer.
            if (url.host() == QLatin1String("pay"))
                return Platform::get().wechat->handleOpenURL(url, &WechatPayutil::sharedUtil());
            return true;
        });
        window = std::make_unique<Window>();
        window->show();
    }

    void TearDown() override
    {
        // The callbacks capture this fixture and the wrappers outlive it, so they are reset while
        // it still exists.
        AlipayUtil::sharedUtil().reset();
        WechatPayutil::sharedUtil().reset();
        // The window and the capture go before the base class takes down what it set up, the
        // reverse of SetUp.
        window.reset();
        console.reset();
        PlatformTest::TearDown();
    }

    // The quotes keep an empty text apart from an absent one: the first prints '' and the second
    // none.
    static QString text(const std::optional<QString> &value)
    {
        return value ? QStringLiteral("'%1'").arg(*value) : QStringLiteral("none");
    }

    // The wrappers' pending pairs, as the wallet sets them.
    void listenToAlipay(const QString &name = QStringLiteral("alipay"))
    {
        // The name starts each line, so a test that sets two pairs in turn can tell which of them
        // was called.
        AlipayUtil::sharedUtil().setSucceedCallback(
            [this, name](const std::optional<QString> &m) { told << name + ".ok " + text(m); });
        AlipayUtil::sharedUtil().setFailedCallback(
            [this, name](const std::optional<QString> &m) { told << name + ".fail " + text(m); });
    }
    void listenToWechat()
    {
        WechatPayutil::sharedUtil().setSucceedCallback([this](const QString &m, const std::optional<QString> &d) {
            told << "wechat.ok " + m + " " + text(d);
        });
        WechatPayutil::sharedUtil().setFailedCallback([this](const QString &m, const std::optional<QString> &d) {
            told << "wechat.fail " + m + " " + text(d);
        });
    }

    // Platform holds these same objects through its own pointers; keeping the fake types here lets
    // a test drive them and read their records.
    std::shared_ptr<FakeAlipayClient> alipay = std::make_shared<FakeAlipayClient>();
    std::shared_ptr<FakeWechatClient> wechat = std::make_shared<FakeWechatClient>();
    std::shared_ptr<FakeAppState> app = std::make_shared<FakeAppState>();
    std::unique_ptr<Window> window;
    std::unique_ptr<ConsoleCapture> console;
    QStringList told;
    QStringList openedFrom;
};

} // namespace vantro::test
