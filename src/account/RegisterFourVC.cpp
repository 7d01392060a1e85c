#include "account/RegisterFourVC.h"

#include "account/DocumentUpload.h"
#include "account/RegisterStepView.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TapGesture.h"
#include "ui/Button.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/ControlAction.h"
#include "ui/GL.h"
#include "ui/ImagePickerUtil.h"
#include "ui/QTAlertViewUtil.h"
#include "ui/Theme.h"
#include "ui/UIImageHu.h"
#include "ui/hu.h"

#include <QPixmap>
#include <QPointer>

namespace vantro {

namespace {

struct Document {
    const char *view;
    const char *placeholder;
};

// Driving licence, vehicle licence, identity card, compulsory traffic insurance.
const Document kDocuments[4] = {
    {"ivJiaZhao", "card_01"},
    {"ivXinshiZhen", "card_02"},
    {"ivId", "card_03"},
    {"ivJiaoQiangXian", "card_04"},
};

} // namespace

RegisterFourVC::RegisterFourVC() = default;

RegisterFourVC::~RegisterFourVC() = default;

void RegisterFourVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("司机注册"));
    addSubview(view(), vStep());
    addSubview(view(), vBg());
    addSubview(vBg(), vLine1());
    addSubview(vBg(), vLine2());
    for (int n = 0; n < 4; ++n) {
        addSubview(vBg(), photoView(n));
        addSubview(vBg(), arrow(n));
    }
    addSubview(view(), btnDone());
    updateViewConstraints();
}

void RegisterFourVC::updateViewConstraints()
{
    BaseViewController::updateViewConstraints();
    vStep()->placeAtTop();
    vantro::updateConstraints(vBg(), [this](ConstraintMaker &m) {
        m.l().me(0);
        m.r().me(0);
        m.t().e(GL::b(vStep()));
        m.h().me(200);
    });
    vantro::updateConstraints(vLine1(), [](ConstraintMaker &m) {
        m.l().me(0);
        m.r().me(0);
        m.t().me(0);
        m.h().me(0.5);
    });
    vantro::updateConstraints(vLine2(), [](ConstraintMaker &m) {
        m.l().me(0);
        m.r().me(0);
        m.b().me(0);
        m.h().me(0.5);
    });
    const qreal quarter = Theme::screenWidth() / 4.0;
    for (int n = 0; n < 4; ++n) {
        vantro::updateConstraints(photoView(n), [this, n, quarter](ConstraintMaker &m) {
            m.w().me(112);
            m.h().me(74);
            m.cx().e(GL::cx(vBg())).o(n % 2 == 0 ? -quarter : quarter);
            m.cy().e(GL::t(vBg())).o(n < 2 ? 50 : 150);
        });
        vantro::updateConstraints(arrow(n), [this, n](ConstraintMaker &m) {
            m.l().e(GL::r(photoView(n))).o(5);
            m.cy().e(GL::cy(photoView(n)));
        });
    }
    vantro::updateConstraints(btnDone(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(vBg())).o(22);
        m.h().me(37);
    });
}

void RegisterFourVC::pickPhoto(int n)
{
    ImagePickerUtil::instance().pickImageWithType(
        2, sharedFromThis(),
        [screen = weakFromThis(), n](const QImage &image) {
            const auto self = screen.lock();
            if (!self || image.isNull())
                return;
            self->images[std::size_t(n)] = image;
            self->showPhoto(n);
        },
        false);
}

void RegisterFourVC::showPhoto(int n)
{
    ImageView *view = photoView(n);
    view->setImage(UIImageHu::roundedFill(images[std::size_t(n)], QSize(112, 74), 13, view->devicePixelRatioF()));
}

QVariantMap RegisterFourVC::registrationFields() const
{
    return {
        {QStringLiteral("area"), area},
        {QStringLiteral("code"), smsCode},
        {QStringLiteral("driName"), realname},
        {QStringLiteral("ln"), carno},
        {QStringLiteral("mobile"), mobile},
        {QStringLiteral("pwd"), password},
        {QStringLiteral("seats"), QStringLiteral("4")},
        {QStringLiteral("usrName"), realname},   // the name, not the mobile number
    };
}

void RegisterFourVC::btnDoneOnClicked()
{
    // The overlay does not block: a second tap would send a second registration.
    if (m_sending)
        return;
    if (const QString missing = DocumentUpload::missingPhotoText(images); !missing.isEmpty())
        return ProgressOverlay::showError(missing);
    ProgressOverlay::show();
    m_sending = true;
    DocumentUpload::send(QStringLiteral("usr/addDriver.shtml"), registrationFields(), images,
                         [self = sharedFromThis()](const QString &error, const QVariantMap &reply) {
                             self->uploadEnded(error, reply);
                         });
}

void RegisterFourVC::uploadEnded(const QString &error, const QVariantMap &reply)
{
    m_sending = false;
    ProgressOverlay::dismiss();
    const QString failure = DocumentUpload::failureText(error, reply, QStringLiteral("注册失败"));
    if (!failure.isEmpty())
        return QTAlertViewUtil::showMessage(failure);
    QTAlertViewUtil::instance().showAlertViewWithMessage(QStringLiteral("注册成功"), [screen = weakFromThis()] {
        if (const auto self = screen.lock())
            self->navigationController()->popToRootViewControllerAnimated(true);
    });
}

void RegisterFourVC::updateStyle(ImageView *view, int n)
{
    view->setContentMode(ImageView::ContentMode::ScaleAspectFill);
    GL::gg_roundCornerWith(view, 13);
    GL::gg_borderColor(view, Theme::themeGreen(), 3);
    TapGesture::attach(view, [screen = QPointer<RegisterFourVC>(this), n] {
        if (screen)
            screen->pickPhoto(n);
    });
}

RegisterStepView *RegisterFourVC::vStep()
{
    if (!m_vStep) {
        m_vStep = RegisterStepView::forStep(4);
    }
    return m_vStep;
}

QWidget *RegisterFourVC::vBg()
{
    if (!m_vBg) {
        m_vBg = Child::viewWithColor(Theme::white());
        m_vBg->setObjectName(QStringLiteral("vBg"));
    }
    return m_vBg;
}

QWidget *RegisterFourVC::vLine1()
{
    if (!m_vLine1) {
        m_vLine1 = hu::hw_lineView();
        m_vLine1->setObjectName(QStringLiteral("vLine1"));
    }
    return m_vLine1;
}

QWidget *RegisterFourVC::vLine2()
{
    if (!m_vLine2) {
        m_vLine2 = hu::hw_lineView();
        m_vLine2->setObjectName(QStringLiteral("vLine2"));
    }
    return m_vLine2;
}

ImageView *RegisterFourVC::photoView(int n)
{
    ImageView *&view = m_photoViews[std::size_t(n)];
    if (!view) {
        view = CZ::imageViewWithImageName(QString::fromLatin1(kDocuments[n].placeholder));
        view->setObjectName(QString::fromLatin1(kDocuments[n].view));
        updateStyle(view, n);
    }
    return view;
}

ImageView *RegisterFourVC::ivJiaZhao() { return photoView(0); }
ImageView *RegisterFourVC::ivXinshiZhen() { return photoView(1); }
ImageView *RegisterFourVC::ivId() { return photoView(2); }
ImageView *RegisterFourVC::ivJiaoQiangXian() { return photoView(3); }

ImageView *RegisterFourVC::arrow(int n)
{
    ImageView *&view = m_arrows[std::size_t(n)];
    if (!view) {
        view = CZ::imageViewWithImageName(QStringLiteral("bt_more"));
        view->setObjectName(QStringLiteral("ivArrow%1").arg(n + 1));
    }
    return view;
}

Button *RegisterFourVC::btnDone()
{
    if (!m_btnDone) {
        m_btnDone = hu::hw_roundButtonWithTitle(QStringLiteral("注册完成"), Theme::white(), Theme::themeGreen());
        m_btnDone->setObjectName(QStringLiteral("btnDone"));
        ControlAction::addTarget(m_btnDone, this, &RegisterFourVC::btnDoneOnClicked);
    }
    return m_btnDone;
}

} // namespace vantro
