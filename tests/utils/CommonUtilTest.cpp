/*
 * Checks CommonUtil's fixed lists and texts, its telephone URLs and distances, and its dealings
 * with other apps. The first tests are plain tables of input and expected result. Those on
 * CommonUtilApps put a FakeUrlOpener into Platform, so that a call goes from tryMakeCall to the
 * message box, and from its confirm button to a probe and then the opening of the URL. What the
 * fake recorded in probed and opened shows how far each call came.
 */
#include "platform/Platform.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/FakeUrlOpener.h"
#include "support/PlatformTest.h"
#include "ui/Button.h"
#include "ui/CommonUtil.h"
#include "ui/QTAlertView.h"
#include "ui/QTAlertViewUtil.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QStringList>
#include <QTest>

#include <climits>
#include <memory>

namespace vantro {
namespace {

TEST(CommonUtil, CitiesInTheirOrderOnEveryCall)
{
    const QStringList expected = {"郑州", "洛阳", "商丘", "安阳", "南阳", "开封", "平顶山", "焦作", "新乡",
                                  "鹤壁", "濮阳", "许昌", "漯河", "三门峡", "信阳", "周口", "驻马店", "济源"};
    QStringList first = CommonUtil::arrCarCitys();
    EXPECT_EQ(first, expected);
    first.removeFirst();                    // a caller's own list: changing it changes no later one
    EXPECT_EQ(CommonUtil::arrCarCitys(), expected);
}

TEST(CommonUtil, BookingStatusTexts)
{
    // Only -1 to 3 have texts of their own; every other code listed, down to the ends of int, gets
    // the one for closed.
    const struct {
        int code;
        const char *text;
    } cases[] = {
        {-1, "已取消"}, {0, "等待中"}, {1, "等待上车"}, {2, "行程中"}, {3, "已完成"},
        {4, "已关闭"},  {-2, "已关闭"}, {99, "已关闭"}, {INT_MIN, "已关闭"}, {INT_MAX, "已关闭"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CommonUtil::orderStatusOf(c.code), QString::fromUtf8(c.text)) << c.code;
}

TEST(CommonUtil, CallUrlKeepsTheDigitsAndALeadingPlus)
{
    // In "(+86)13800138000" the plus comes before the first digit and is kept while the brackets
    // go; in "86+138..." it comes too late. Full-width digits come out as ASCII ones.
    const struct {
        const char *number;
        const char *url;    // "" when the number is not offered
    } cases[] = {
        {"13800138000", "tel:13800138000"},
        {"138-0013-8000", "tel:13800138000"},
        {" 138 0013 8000 \n", "tel:13800138000"},
        {"+86 138 0013 8000", "tel:+8613800138000"},
        {"(+86)13800138000", "tel:+8613800138000"},
        {"++8613800138000", "tel:+8613800138000"},
        {"86+13800138000", "tel:8613800138000"},     // a "+" after a digit is dropped
        {"10086", "tel:10086"},                      // short numbers stay numbers, not addresses
        {"4008001234", "tel:4008001234"},
        {"110", "tel:110"},
        {"１３８００１３８０００", "tel:13800138000"},
        {"10086?body=hi", "tel:10086"},             // nothing but digits reaches the URL
        {"13800138000#", "tel:13800138000"},
        {"", ""},
        {"   ", ""},
        {"+", ""},
        {"无号码", ""},
        {"tel://", ""},
    };
    for (const auto &c : cases) {
        const QUrl url = CommonUtil::callUrl(QString::fromUtf8(c.number));
        EXPECT_EQ(url.toString().toStdString(), c.url) << c.number;
        // An empty QUrl is not valid, so validity is asked only of numbers that are offered.
        if (*c.url) {
            EXPECT_TRUE(url.isValid()) << c.number;
        }
    }
    // A null string, apart from the empty one in the table.
    EXPECT_TRUE(CommonUtil::callUrl(QString()).isEmpty());
}

TEST(CommonUtil, DistancesInKilometres)
{
    // The expected values agree with one sphere: half the equator, 20015.1 km, over 180 degrees
    // gives 111.195 km for a degree, and that times cos 34°, about 0.829, gives 92.18 km along the
    // parallel. The tolerance is in kilometres too.
    const struct {
        double otherLon, otherLat, selfLon, selfLat;
        double km, tolerance;
    } cases[] = {
        {113.6254, 34.7466, 113.6254, 34.7466, 0.0, 1e-9},
        {113.0, 34.0, 113.0, 35.0, 111.195, 0.01},          // one degree along a meridian
        {113.0, 34.0, 114.0, 34.0, 92.184, 0.05},           // one degree along the 34th parallel
        {113.6254, 34.7466, 112.4540, 34.6197, 107.8, 0.5}, // Zhengzhou to Luoyang
        {0.0, 0.0, 180.0, 0.0, 20015.1, 1.0},               // half the equator
    };
    for (const auto &c : cases) {
        const double km = CommonUtil::getDistanceBetween2(c.otherLon, c.otherLat, c.selfLon, c.selfLat);
        EXPECT_NEAR(km, c.km, c.tolerance) << c.otherLon << "," << c.otherLat << " to " << c.selfLon << ","
                                           << c.selfLat;
    }
    // Symmetric, and the first argument is a longitude: read as a latitude, 113 would be off the earth.
    EXPECT_DOUBLE_EQ(CommonUtil::getDistanceBetween2(113.6254, 34.7466, 112.4540, 34.6197),
                     CommonUtil::getDistanceBetween2(112.4540, 34.6197, 113.6254, 34.7466));
}

// The call and the probes of installed apps, against other apps that the test installs,
// with the message box on a window of its own.
class CommonUtilApps : public test::PlatformTest {
protected:
    // The fake opener is in place before a test body runs, so confirming a call only adds to a
    // list. It starts with no schemes installed; a test that needs the telephone names "tel"
    // itself.
    void SetUp() override
    {
        PlatformTest::SetUp();
        ViewController::setAnimationsEnabled(false);
        urls = std::make_shared<test::FakeUrlOpener>();
        Platform::get().urls = urls;
        window = std::make_unique<Window>();
        window->makeMain();
        window->show();
    }
    // The message box belongs to a singleton that outlives the test. It is dismissed while the
    // window still exists, so a box left open by a failed check does not reach the next test.
    void TearDown() override
    {
        QTAlertViewUtil::instance().dismiss();
        window.reset();
        PlatformTest::TearDown();
    }

    // Null when no box is showing, so the tests can use it both as the question whether there is
    // one and as the box itself.
    QTAlertView *box() const
    {
        return QTAlertViewUtil::instance().isShowing() ? QTAlertViewUtil::instance().alertView() : nullptr;
    }

    // Shared with Platform, so the test reads the same lists that CommonUtil's calls fill.
    std::shared_ptr<test::FakeUrlOpener> urls;
    std::unique_ptr<Window> window;
};

TEST_F(CommonUtilApps, CallIsPlacedOnlyAfterTheDriverConfirms)
{
    urls->setInstalledSchemes({"tel"});
    CommonUtil::tryMakeCall(QStringLiteral("138 0013 8000"));
    ASSERT_TRUE(box());
    EXPECT_EQ(box()->lbMessage()->text(), "呼叫此号码?");
    // Asked relative to the box, so the answer does not depend on whether the window itself is on
    // the screen.
    EXPECT_TRUE(box()->btnCancel()->isVisibleTo(box()));
    EXPECT_TRUE(urls->probed.isEmpty());    // the telephone is asked for only after the confirmation
    EXPECT_TRUE(urls->opened.isEmpty());

    QTest::mouseClick(box()->btnDone(), Qt::LeftButton);
    // No waiting here: the click closes the box and opens the URL before it returns.
    EXPECT_FALSE(box());
    EXPECT_EQ(urls->opened, QList<QUrl>{QUrl("tel:13800138000")});
}

TEST_F(CommonUtilApps, CancelDialsNothing)
{
    // The telephone is there, so only the cancelling can account for the empty lists.
    urls->setInstalledSchemes({"tel"});
    CommonUtil::tryMakeCall(QStringLiteral("13800138000"));
    ASSERT_TRUE(box());
    QTest::mouseClick(box()->btnCancel(), Qt::LeftButton);
    EXPECT_FALSE(box());
    EXPECT_TRUE(urls->probed.isEmpty());
    EXPECT_TRUE(urls->opened.isEmpty());
}

TEST_F(CommonUtilApps, WithoutATelephoneConfirmingDoesNothing)
{
    CommonUtil::tryMakeCall(QStringLiteral("13800138000"));
    ASSERT_TRUE(box());                     // asked all the same
    QTest::mouseClick(box()->btnDone(), Qt::LeftButton);
    // The confirmed number is probed once, and as the fake has no "tel" app the call ends there.
    EXPECT_EQ(urls->probed, QList<QUrl>{QUrl("tel:13800138000")});
    EXPECT_TRUE(urls->opened.isEmpty());
}

TEST_F(CommonUtilApps, NumberWithoutDigitsIsNotOffered)
{
    // With a telephone installed, a missing box can only come from the number.
    urls->setInstalledSchemes({"tel"});
    for (const char *number : {"", "+", "暂无"})
        CommonUtil::tryMakeCall(QString::fromUtf8(number));
    CommonUtil::tryMakeCall(QString());
    EXPECT_FALSE(box());
    EXPECT_TRUE(urls->probed.isEmpty());
}

TEST_F(CommonUtilApps, NavigationAppsAreProbedByTheirSchemes)
{
    EXPECT_FALSE(CommonUtil::isMapAppSupportedWithType(CommonUtil::BaiduMap));
    EXPECT_FALSE(CommonUtil::isMapAppSupportedWithType(CommonUtil::AMap));
    // One probe for each question, in the order asked, and with the full URL of the app concerned.
    EXPECT_EQ(urls->probed, (QList<QUrl>{QUrl("baidumap://map/"), QUrl("iosamap://")}));

    // With just one of the two installed, types 0 and 1 must answer differently, which would show
    // the schemes swapped.
    urls->setInstalledSchemes({"baidumap"});
    EXPECT_TRUE(CommonUtil::isMapAppSupportedWithType(0));
    EXPECT_FALSE(CommonUtil::isMapAppSupportedWithType(1));
    urls->setInstalledSchemes({"baidumap", "iosamap"});
    EXPECT_TRUE(CommonUtil::isMapAppSupportedWithType(1));

    // The probes above are still in the list and would hide whether these two add any.
    urls->probed.clear();
    EXPECT_FALSE(CommonUtil::isMapAppSupportedWithType(2));
    EXPECT_FALSE(CommonUtil::isMapAppSupportedWithType(-1));
    EXPECT_TRUE(urls->probed.isEmpty());    // unknown types answer without asking
}

} // namespace
} // namespace vantro
