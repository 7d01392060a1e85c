#include "driver_centre/ShareUserVC.h"

#include "driver_centre/FormRequest.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/SegmentedControl.h"
#include "ui/Button.h"
#include "ui/Child.h"
#include "ui/ControlAction.h"
#include "ui/GL.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/Valid.h"
#include "ui/ViewLayer.h"
#include "ui/hu.h"

#include <QLabel>

namespace vantro {

ShareUserVC::ShareUserVC() = default;

ShareUserVC::~ShareUserVC() = default;

QString ShareUserVC::referralType(int segment)
{
    return segment == 1 ? QStringLiteral("1") : QStringLiteral("0");
}

void ShareUserVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setTitle(QStringLiteral("推荐用户"));
    for (QWidget *part : {static_cast<QWidget *>(segmentedControl()), static_cast<QWidget *>(tfMobile()),
                          static_cast<QWidget *>(btnDone()), static_cast<QWidget *>(lbContent())})
        addSubview(view(), part);
    makeConstraints(segmentedControl(), [](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().me(12);
        m.h().me(30);
    });
    makeConstraints(tfMobile(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(segmentedControl())).o(12);
        m.h().me(37);
    });
    makeConstraints(btnDone(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(tfMobile())).o(22);
        m.h().me(37);
    });
    makeConstraints(lbContent(), [this](ConstraintMaker &m) {
        m.cx().me(0);
        m.t().e(GL::b(btnDone())).o(23);
    });
    segmentedControl()->setSelectedSegmentIndex(0);
    connect(segmentedControl(), &SegmentedControl::valueChanged, this, &ShareUserVC::updateUI);
    GL::addCloseKeyboardListener(view());
}

void ShareUserVC::updateUI()
{
    tfMobile()->setPlaceholderText(segmentedControl()->selectedSegmentIndex() == 1
                                       ? QStringLiteral("请输入推荐司机手机号")
                                       : QStringLiteral("请输入推荐乘客手机号"));
}

void ShareUserVC::btnDoneOnClicked()
{
    if (m_sending)
        return;   // the text message is on its way already
    endEditing();
    const QString mobile = tfMobile()->text();
    if (mobile.isEmpty())
        return ProgressOverlay::showError(QStringLiteral("请输入手机号"));
    if (!Valid::isValidMobile(mobile))
        return ProgressOverlay::showError(QStringLiteral("请输入有效的手机号"));

    FormRequest::send(*this, &ShareUserVC::m_sending, QStringLiteral("usr/sendInvest.shtml"),
                      {{QStringLiteral("type"), referralType(segmentedControl()->selectedSegmentIndex())},
                       {QStringLiteral("mobile"), mobile}},
                      QStringLiteral("推荐成功"),
                      [](ShareUserVC &page) { page.navigationController()->popToRootViewControllerAnimated(true); });
}

SegmentedControl *ShareUserVC::segmentedControl()
{
    if (!m_segmentedControl) {
        m_segmentedControl = new SegmentedControl({QStringLiteral("推荐乘客"), QStringLiteral("推荐司机")});
        m_segmentedControl->setObjectName(QStringLiteral("segmentedControl"));
        m_segmentedControl->setTintColor(Theme::themeGreen());
    }
    return m_segmentedControl;
}

TextField *ShareUserVC::tfMobile()
{
    if (!m_tfMobile) {
        m_tfMobile = hu::car_textFieldWithIcon(QStringLiteral("icon_phone"), QStringLiteral("请输入推荐乘客手机号"));
        m_tfMobile->setObjectName(QStringLiteral("tfMobile"));
        m_tfMobile->setKeyboardType(TextField::KeyboardType::PhonePad);
    }
    return m_tfMobile;
}

Button *ShareUserVC::btnDone()
{
    if (!m_btnDone) {
        m_btnDone = hu::hw_roundButtonWithTitle(QStringLiteral("确认推荐"), Theme::white(), Theme::themeGreen());
        m_btnDone->setObjectName(QStringLiteral("btnDone"));
        ControlAction::addTarget(m_btnDone, this, &ShareUserVC::btnDoneOnClicked);
    }
    return m_btnDone;
}

QLabel *ShareUserVC::lbContent()
{
    if (!m_lbContent) {
        m_lbContent = Child::labelWithTitle(QStringLiteral("提交号码后, 系统会向你推荐的用户发送短信"), 15,
                                            Theme::textPrimary());
        m_lbContent->setObjectName(QStringLiteral("lbContent"));
    }
    return m_lbContent;
}

} // namespace vantro
