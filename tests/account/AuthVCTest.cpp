#include "AccountScreensTest.h"

#include "account/AuthCarNoCell.h"
#include "account/AuthVC.h"
#include "account/DriverNameCell.h"
#include "driver_centre/DriverSetCell.h"
#include "platform/FilePaths.h"
#include "platform/ui/PickerInputBinding.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "ui/TextField.h"

#include <QDir>
#include <QImage>

using namespace vantro;
using namespace vantro::test;
using sandbox::Reply;

namespace {

const QString kUpdate = QStringLiteral("usr/updateDriver.shtml");

QImage photo(QRgb colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class VettingProfile : public AccountScreensTest {
protected:
    void SetUp() override
    {
        AccountScreensTest::SetUp();
        record = UserAction::currUser();
        record->driver_name = "王师傅";
        record->area = "郑州";
        record->car_no = "豫A12345";
        record->seats = 4;
        record->recType = 1;
        record->radio = 6500;
        script(kUpdate, Reply::json(R"({"success":1,"message":"提交成功"})"));
    }

    std::shared_ptr<AuthVC> open()
    {
        auto screen = push<AuthVC>();
        return screen;
    }

    static void addPhotos(AuthVC &screen, int count = 4)
    {
        for (int i = 0; i < count; ++i)
            screen.setPhoto(i, photo(qRgb(40 * i, 90, 200)));
    }

    void commit(AuthVC &screen, size_t sentAfter)
    {
        clickOn(screen.btnCommit());
        ASSERT_TRUE(waitUntil([&] { return sent(kUpdate).size() == sentAfter && !screen.isSending(); }));
        settle();
    }

    bool pickerOpen(AuthVC &screen) const { return PickerInputBinding::of(screen.tfInput())->isFirstResponder(); }

    QWidget *row(AuthVC &screen, int index) { return screen.tableView()->cellForRowAtIndexPath({0, index}); }

    std::shared_ptr<OMLoginInfo> record;
};

} // namespace

TEST_F(VettingProfile, TheRowsComeFromTheSessionRecord)
{
    struct Case {
        const char *name;
        QString carNo;
        qint64 seats;
        const char *prefix, *number, *seatsShown;
    } cases[] = {
        {"seven characters", "京A12345", 6, "京A", "12345", "6"},
        {"six characters", "京A1234", 3, "沪A", "", "3"},
        {"eight characters", "京A123456", 1, "沪A", "", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        record->car_no = c.carNo;
        record->seats = c.seats;
        const auto screen = open();
        EXPECT_EQ(screen->view()->objectName(), "AuthVC");
        EXPECT_EQ(screen->title(), "认证资料");
        EXPECT_EQ(screen->cellName()->tfValue()->text(), "王师傅");
        EXPECT_EQ(screen->cellSeats()->lbValue()->text(), c.seatsShown);
        EXPECT_EQ(screen->seatNew, c.seats);
        EXPECT_EQ(screen->cellArea()->lbValue()->text(), "郑州");
        EXPECT_EQ(screen->cellCarNo()->lbCarNoPrefix()->text(), c.prefix);
        EXPECT_EQ(screen->cellCarNo()->tfCarNo()->text(), c.number);
        nav->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(VettingProfile, ThePickersOpenOnTheirFirstRowAndTheChoiceGoesIntoItsRow)
{
    const auto screen = open();
    clickOn(row(*screen, 1));
    ASSERT_TRUE(pickerOpen(*screen));
    EXPECT_EQ(screen->pv()->selectedRowInComponent(0), 0);
    screen->pv()->selectRow(3, 0, false);
    screen->onDone();
    EXPECT_FALSE(pickerOpen(*screen));
    EXPECT_EQ(screen->cellSeats()->lbValue()->text(), "4");
    EXPECT_EQ(screen->seatNew, 4);
    clickOn(row(*screen, 1));
    EXPECT_EQ(screen->pv()->selectedRowInComponent(0), 0) << "not on the row's value";
    screen->pv()->selectRow(5, 0, false);
    screen->onDone();
    EXPECT_EQ(screen->cellSeats()->lbValue()->text(), "自动");
    EXPECT_EQ(screen->seatNew, 6);

    clickOn(row(*screen, 2));
    screen->pv()->selectRow(1, 0, false);
    screen->onCancel();
    EXPECT_EQ(screen->cellArea()->lbValue()->text(), "郑州") << "cancelled";
    clickOn(row(*screen, 2));
    screen->pv()->selectRow(1, 0, false);
    screen->onDone();
    EXPECT_EQ(screen->cellArea()->lbValue()->text(), "洛阳");
}

TEST_F(VettingProfile, ATapInThePlateNumberEditsItAndElsewhereOnTheRowOpensThePrefixes)
{
    const auto screen = open();
    AuthCarNoCell *plate = screen->cellCarNo();
    clickOn(plate->tfCarNo());
    EXPECT_TRUE(plate->tfCarNo()->hasFocus());
    EXPECT_FALSE(pickerOpen(*screen));

    clickOn(plate->lbTitle());
    ASSERT_TRUE(pickerOpen(*screen));
    EXPECT_EQ(screen->pv()->selectedRowInComponent(0), 0);
    EXPECT_EQ(screen->pv()->selectedRowInComponent(1), 0);
    screen->onDone();
    EXPECT_EQ(plate->lbCarNoPrefix()->text(), "京A");
    clickOn(plate->lbCarNoPrefix());
    EXPECT_TRUE(pickerOpen(*screen));
}

TEST_F(VettingProfile, TheChecksRunInOrder)
{
    const auto screen = open();
    struct Case {
        const char *name;
        QString driverName, area, number;
        int photos;
        const char *error;   // nullptr: sent
    } cases[] = {
        {"no name", "", "", "", 0, "请输入姓名"},
        {"no area", "王师傅", "", "12345", 4, "请输入区域"},
        {"a four-character number", "王师傅", "郑州", "1234", 4, "请输入车牌号"},
        {"no photo", "王师傅", "郑州", "12345", 0, "请选择驾驶证图片"},
        {"one photo", "王师傅", "郑州", "12345", 1, "请选择行车证图片"},
        {"two photos", "王师傅", "郑州", "12345", 2, "请选择身份证图片"},
        {"three photos", "王师傅", "郑州", "12345", 3, "请选择交强险图片"},
        {"a name of blanks", "   ", "郑州", "12345", 4, nullptr},
    };
    script(kUpdate, Reply::json(R"({"success":0})"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProgressOverlay::dismiss();
        QTAlertViewUtil::instance().dismiss();
        nav->popViewControllerAnimated(false);
        settle();
        const auto fresh = open();
        fresh->cellName()->tfValue()->setText(c.driverName);
        fresh->cellArea()->updateValue(c.area);
        fresh->cellCarNo()->tfCarNo()->setText(c.number);
        addPhotos(*fresh, c.photos);
        if (c.error) {
            clickOn(fresh->btnCommit());
            EXPECT_EQ(overlayError(), c.error);
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(commit(*fresh, 1));
    }
    EXPECT_EQ(sent(kUpdate).size(), 1u);
    (void)screen;
}

TEST_F(VettingProfile, AnAcceptedProfileSendsTheRecordsRangeAndTypeAndGoesBackIntoTheRecord)
{
    const auto screen = open();
    screen->cellName()->tfValue()->setText("王大师傅");
    screen->cellArea()->updateValue("洛阳");
    screen->cellCarNo()->tfCarNo()->setText("54321");
    screen->seatNew = 3;
    addPhotos(*screen);
    ASSERT_NO_FATAL_FAILURE(commit(*screen, 1));

    const auto request = sent(kUpdate).back();
    QStringList names;
    for (const auto &part : request.parts)
        names << part.name;
    EXPECT_EQ(names, QStringList({"area", "driName", "ln", "radio", "recType", "seats", "token", "licImg", "carImg",
                                  "idImg", "insureImg"}));
    QStringList values;
    for (int i = 0; i < 7; ++i)
        values << QString::fromUtf8(request.parts.at(i).bytes);
    EXPECT_EQ(values, QStringList({"洛阳", "王大师傅", "豫A54321", "6500", "1", "3", "T-SESSION"}))
        << "the record's own range and booking type, not 5000 and 0";
    for (int i = 7; i < 11; ++i) {
        EXPECT_EQ(request.parts.at(i).contentType, "image/jpeg");
        EXPECT_FALSE(QImage::fromData(request.parts.at(i).bytes, "JPEG").isNull());
    }

    EXPECT_EQ(alertText(), "上传成功");
    EXPECT_EQ(record->driver_name, "王大师傅");
    EXPECT_EQ(record->area, "洛阳");
    EXPECT_EQ(record->car_no, "豫A54321");
    EXPECT_EQ(record->seats, 3);
    EXPECT_EQ(record->recType, 1);
    EXPECT_EQ(record->radio, 6500);
    EXPECT_TRUE(QDir(Platform::get().paths->temporaryDir()).entryList(QDir::Files).isEmpty()) << "no photo file left";
    tapAlertDone();
    settle();
    EXPECT_EQ(top(), menu);
}

TEST_F(VettingProfile, ARefusalOrAFailureSaysSoAndKeepsTheScreenAndTheRecord)
{
    struct Case {
        const char *name;
        Reply reply;
        const char *shown;
    } cases[] = {
        {"refused with a message", Reply::json(R"({"success":0,"message":"车牌号已存在"})"), "车牌号已存在"},
        {"refused without one", Reply::json(R"({"success":0})"), "上传失败"},
        {"a server error", Reply::json("oops", 500), "Request failed: Internal Server Error (500)"},
    };
    const auto screen = open();
    screen->cellName()->tfValue()->setText("王大师傅");
    addPhotos(*screen);
    size_t sends = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTAlertViewUtil::instance().dismiss();
        script(kUpdate, c.reply);
        ASSERT_NO_FATAL_FAILURE(commit(*screen, ++sends));
        EXPECT_EQ(alertText(), c.shown);
        EXPECT_EQ(top(), screen);
        EXPECT_EQ(record->driver_name, "王师傅");
        EXPECT_EQ(screen->cellName()->tfValue()->text(), "王大师傅");
        EXPECT_FALSE(screen->photo(3).isNull());
    }
    EXPECT_TRUE(QDir(Platform::get().paths->temporaryDir()).entryList(QDir::Files).isEmpty());
}

TEST_F(VettingProfile, WithTheSessionGoneNothingIsSentAndALoginIsAsked)
{
    const auto screen = open();
    addPhotos(*screen);
    UserAction::instance().setUserLoginInfo(nullptr);
    clickOn(screen->btnCommit());
    settle();
    EXPECT_TRUE(presentedLogin());
    EXPECT_TRUE(sent(kUpdate).empty());
    EXPECT_FALSE(screen->isSending());
}
