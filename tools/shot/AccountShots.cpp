#include "AccountShots.h"

#include "ShotWait.h"
#include "account/RegisterFourVC.h"
#include "account/RegisterOneVC.h"
#include "account/RegisterThreeVC.h"
#include "account/RegisterTwoVC.h"
#include "driver_centre/HelpDetailVC.h"
#include "driver_centre/OMHelpMenu.h"
#include "net/JsonModelMapper.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PickerInputBinding.h"
#include "platform/ui/PickerInputPanel.h"
#include "sandbox/HelpService.h"
#include "sandbox/StandIn.h"
#include "ui/TextField.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace vantro::shot {

namespace {

// A document's photo as the camera might take it: a card on a desk.
QImage documentPhoto(const QColor &card, const QString &text)
{
    QImage image(375, 250, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient desk(0, 0, 375, 250);
    desk.setColorAt(0, QColor(120, 100, 80));
    desk.setColorAt(1, QColor(70, 55, 45));
    painter.fillRect(image.rect(), desk);
    painter.setBrush(card);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRect(30, 30, 315, 190), 12, 12);
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(40);
    painter.setFont(font);
    painter.drawText(QRect(30, 30, 315, 190), Qt::AlignCenter, text);
    return image;
}

} // namespace

std::shared_ptr<ViewController> makeRegisterOne()
{
    return std::make_shared<RegisterOneVC>();
}

void fillRegisterOne(ViewController &screen)
{
    auto &one = static_cast<RegisterOneVC &>(screen);
    one.tfMobile()->setText(QStringLiteral("13900139000"));
    one.tfSmsCode()->setText(QStringLiteral("482913"));
    // The tick, as the driver's tap on the label sets it.
    QLabel *label = one.lbAgree();
    const QPointF centre = QRectF(label->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, label->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, label->mapToGlobal(centre), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(label, &press);
    QCoreApplication::sendEvent(label, &release);
}

std::shared_ptr<ViewController> makeRegisterTwo()
{
    auto two = std::make_shared<RegisterTwoVC>();
    two->mobile = QStringLiteral("13900139000");
    two->smsCode = QStringLiteral("482913");
    return two;
}

void fillRegisterTwo(ViewController &screen)
{
    auto &two = static_cast<RegisterTwoVC &>(screen);
    two.tfPwd()->setText(QStringLiteral("road-777"));
    two.tfPwdC()->setText(QStringLiteral("road-777"));
}

std::shared_ptr<ViewController> makeRegisterThree()
{
    auto three = std::make_shared<RegisterThreeVC>();
    three->mobile = QStringLiteral("13900139000");
    three->smsCode = QStringLiteral("482913");
    three->password = QStringLiteral("road-777");
    return three;
}

void fillRegisterThree(ViewController &screen)
{
    auto &three = static_cast<RegisterThreeVC &>(screen);
    three.tfName()->setText(QStringLiteral("李师傅"));
    three.tfArea()->setText(QStringLiteral("郑州"));
    three.tfCarNumber()->setText(QStringLiteral("66666"));
}

void showPrefixPicker(ViewController &screen)
{
    fillRegisterThree(screen);
    auto &three = static_cast<RegisterThreeVC &>(screen);
    PickerInputBinding *binding = PickerInputBinding::of(three.tfHidden());
    binding->becomeFirstResponder();
    const PickerInputPanel *panel = binding->panel();
    waitFor([panel] {
        return panel->isVisible() && panel->parentWidget()
               && panel->geometry().bottom() == panel->parentWidget()->height() - 1;
    });
}

std::shared_ptr<ViewController> makeRegisterFour()
{
    auto four = std::make_shared<RegisterFourVC>();
    four->mobile = QStringLiteral("13900139000");
    return four;
}

void pickDocumentPhotos(ViewController &screen)
{
    auto *four = static_cast<RegisterFourVC *>(&screen);
    const QColor cards[4] = {QColor(235, 225, 200), QColor(200, 220, 240), QColor(220, 235, 215), QColor(245, 215, 215)};
    const char *texts[4] = {"驾驶证", "行驶证", "身份证", "交强险"};
    for (int n = 0; n < 4; ++n) {
        four->images[std::size_t(n)] = documentPhoto(cards[n], QString::fromUtf8(texts[n]));
        four->showPhoto(n);
    }
}

std::shared_ptr<ViewController> makeAgreement()
{
    sandbox::RecordedRequest request;
    request.form = {{QStringLiteral("id"), QStringLiteral("7")}, {QStringLiteral("level"), QStringLiteral("2")},
                    {QStringLiteral("type"), QStringLiteral("0")}};
    const auto reply = JsonModelMapper::fromJson<OMHelpMenu>(sandbox::HelpService::answer(request).body);
    auto page = std::make_shared<HelpDetailVC>();
    page->strTitle = QStringLiteral("拼车用户协议");
    page->helpData = reply && !reply->data.isEmpty() ? reply->data.first() : nullptr;
    return page;
}

} // namespace vantro::shot
