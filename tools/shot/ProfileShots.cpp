#include "ProfileShots.h"

#include "ShotWait.h"
#include "account/AuthVC.h"
#include "account/ForgetPwdOneVC.h"
#include "account/ForgetPwdTwoVC.h"
#include "account/ModifyPhoneOneVC.h"
#include "account/ModifyPhoneTwoVC.h"
#include "account/ModifyPwdVC.h"
#include "platform/ui/PickerInputBinding.h"
#include "platform/ui/PickerInputPanel.h"
#include "platform/ui/TableView.h"
#include "session/OMLoginInfo.h"
#include "session/UserAction.h"
#include "ui/TextField.h"

#include <QFont>
#include <QImage>
#include <QPainter>

namespace vantro::shot {

namespace {

void logInSampleDriver()
{
    auto driver = std::make_shared<OMLoginInfo>();
    driver->token = QStringLiteral("T-SHOT");
    driver->mobile = QStringLiteral("13800138000");
    driver->status = 1;
    driver->driver_name = QStringLiteral("王师傅");
    driver->area = QStringLiteral("郑州");
    driver->car_no = QStringLiteral("豫A12345");
    driver->seats = 4;
    driver->radio = 5000;
    driver->line = QStringLiteral("郑州-洛阳");
    UserAction::instance().setUserLoginInfo(driver);
}

// A document's photo as a camera would give it: a card with its title.
QImage documentPhoto(const QString &title, const QColor &card)
{
    QImage image(448, 296, QImage::Format_RGB32);
    image.fill(card);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(60, 60, 60));
    QFont font = painter.font();
    font.setPixelSize(44);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, title);
    return image;
}

} // namespace

std::shared_ptr<ViewController> makeAuthProfile()
{
    logInSampleDriver();
    return std::make_shared<AuthVC>();
}

void addDocumentPhotos(ViewController &screen)
{
    auto &profile = static_cast<AuthVC &>(screen);
    const struct {
        const char *title;
        QColor card;
    } documents[] = {
        {"驾驶证", QColor(214, 232, 250)},
        {"行驶证", QColor(250, 236, 210)},
        {"身份证", QColor(222, 244, 226)},
        {"交强险", QColor(244, 224, 234)},
    };
    for (int i = 0; i < 4; ++i)
        profile.setPhoto(i, documentPhoto(QString::fromUtf8(documents[i].title), documents[i].card));
}

void showPlatePrefixPicker(ViewController &screen)
{
    addDocumentPhotos(screen);
    auto &profile = static_cast<AuthVC &>(screen);
    profile.didSelectRowAtIndexPath(profile.tableView(), TableIndexPath{0, 3});
    const PickerInputPanel *panel = PickerInputBinding::of(profile.tfInput())->panel();
    waitFor([panel] {
        return panel->isVisible() && panel->geometry().bottom() == panel->parentWidget()->height() - 1;
    });
}

std::shared_ptr<ViewController> makeModifyPwd()
{
    logInSampleDriver();
    auto screen = std::make_shared<ModifyPwdVC>();
    screen->tfOldPwd()->setText(QStringLiteral("n3wpass"));
    screen->tfNewPwd()->setText(QStringLiteral("n3wpass"));
    return screen;
}

std::shared_ptr<ViewController> makeModifyPhoneOne()
{
    logInSampleDriver();
    auto screen = std::make_shared<ModifyPhoneOneVC>();
    screen->tfSmsCode()->setText(QStringLiteral("482913"));
    return screen;
}

std::shared_ptr<ViewController> makeModifyPhoneTwo()
{
    logInSampleDriver();
    auto screen = std::make_shared<ModifyPhoneTwoVC>();
    screen->tfNewMobile()->setText(QStringLiteral("13900139000"));
    return screen;
}

std::shared_ptr<ViewController> makeForgetPwdOne()
{
    auto screen = std::make_shared<ForgetPwdOneVC>();
    screen->tfMobile()->setText(QStringLiteral("13800138000"));
    screen->tfSmsCode()->setText(QStringLiteral("482913"));
    return screen;
}

std::shared_ptr<ViewController> makeForgetPwdTwo()
{
    auto screen = std::make_shared<ForgetPwdTwoVC>();
    screen->setMobile(QStringLiteral("13800138000"));
    screen->setSmsCode(QStringLiteral("482913"));
    screen->tfPwd()->setText(QStringLiteral("n3wpass"));
    return screen;
}

} // namespace vantro::shot
