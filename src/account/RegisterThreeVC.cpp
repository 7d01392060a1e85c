/*
 * Collects the driver's name, area and plate, and hands them on together with the mobile number,
 * SMS code and password it was given. Each widget accessor builds its widget on the first call and
 * returns the same one afterwards; viewDidLoad puts them on the screen and updateViewConstraints
 * ties them together. One picker and one toolbar serve two fields, tfArea and tfHidden, and the
 * shared DriverSetHelper remembers which list is showing. Starting an edit sets that kind, onDone
 * reads it to decide where the choice goes, and btnNextOnClicked checks the result and pushes
 * RegisterFourVC.
 */
#include "account/RegisterThreeVC.h"

#include "account/RegisterFourVC.h"
#include "account/RegisterStepView.h"
#include "driver_centre/DriverSetHelper.h"
#include "driver_centre/DriverSetPvType.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardObserver.h"
#include "platform/ui/PickerInputBinding.h"
#include "platform/ui/PickerToolbar.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TapGesture.h"
#include "ui/Button.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/ControlAction.h"
#include "ui/GL.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/hu.h"

#include <QLabel>
#include <QPointer>

namespace vantro {

RegisterThreeVC::RegisterThreeVC() = default;

RegisterThreeVC::~RegisterThreeVC() = default;

void RegisterThreeVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("司机注册"));
    // All views are added before the constraints are made, because the constraints refer from one
    // view to another. The prefix label overlaps tfCarNumber and so comes after it: Qt draws later
    // siblings over earlier ones.
    for (QWidget *view : std::initializer_list<QWidget *>{tfHidden(), vStep(), tfName(), tfArea(), tfCarNumber(),
                                                          lbCarNumberPrefix(), btnNext()})
        addSubview(this->view(), view);
    updateViewConstraints();
}

void RegisterThreeVC::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The observer is one shared instance, so what is switched off here is off for the whole
    // application until viewDidDisappear switches it on again. The two methods must stay a pair.
    KeyboardObserver &keyboard = KeyboardObserver::instance();
    keyboard.setToolbarEnabled(false);
    keyboard.setManagerEnabled(false);
}

void RegisterThreeVC::viewDidDisappear(bool animated)
{
    BaseViewController::viewDidDisappear(animated);
    KeyboardObserver &keyboard = KeyboardObserver::instance();
    // Both switches are set to true outright; the state they had before this screen appeared is
    // not remembered.
    keyboard.setToolbarEnabled(true);
    keyboard.setManagerEnabled(true);
}

void RegisterThreeVC::updateViewConstraints()
{
    BaseViewController::updateViewConstraints();
    vantro::updateConstraints(tfHidden(), [](ConstraintMaker &m) {
        m.l().me(0);
        m.t().me(0);
        m.w().me(5);
        m.h().me(5);
    });
    vStep()->placeAtTop();
    // From here the rows form a chain: tfName refers to vStep, tfArea to tfName, tfCarNumber to
    // tfArea and btnNext to tfCarNumber. A row put in between needs the row after it pointed at
    // the new one.
    vantro::updateConstraints(tfName(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(vStep())).o(20);
        m.h().me(37);
    });
    vantro::updateConstraints(tfArea(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(tfName())).o(10);
        m.h().me(37);
    });
    vantro::updateConstraints(tfCarNumber(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(tfArea())).o(10);
        m.h().me(37);
    });
    vantro::updateConstraints(lbCarNumberPrefix(), [this](ConstraintMaker &m) {
        m.l().me(50);
        m.cy().e(GL::cy(tfCarNumber()));
    });
    vantro::updateConstraints(btnNext(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().e(GL::b(tfCarNumber())).o(10);
        m.h().me(37);
    });
}

// Prepares the shared picker for the field. The kind is set before the reload, since the helper's
// lists depend on it, and the rows are selected after the reload, so that they apply to the new
// list. The city list resets one component, the plate prefix two. Any other field leaves picker
// and helper as they are, and the answer is true in every case.
bool RegisterThreeVC::textFieldShouldBeginEditing(QLineEdit *field)
{
    DriverSetHelper &helper = DriverSetHelper::instance();
    if (field == m_tfArea) {
        helper.setPvType(DriverSetPvTypeCity);
        pv()->reloadAllComponents();
        pv()->selectRow(0, 0, true);
    } else if (field == m_tfHidden) {
        helper.setPvType(DriverSetPvTypePlatePrefix);
        pv()->reloadAllComponents();
        pv()->selectRow(0, 0, true);
        pv()->selectRow(0, 1, true);
    }
    return true;
}

// Closes the picker whichever field opened it: both bindings resign, so the caller need not know
// which one was active.
void RegisterThreeVC::endPicking()
{
    PickerInputBinding::of(tfArea())->resignFirstResponder();
    PickerInputBinding::of(tfHidden())->resignFirstResponder();
    endEditing();
}

// Puts the picked titles where the current kind says. A city goes into tfArea from component 0
// alone; a plate prefix joins both components, so "京" and "A" give "京A" in the label. The kind is
// the one set when editing began, so nothing may change it in between.
void RegisterThreeVC::onDone()
{
    endPicking();
    DriverSetHelper &helper = DriverSetHelper::instance();
    const unsigned kind = helper.pvType();
    const QString first = helper.titleForRow(pv(), pv()->selectedRowInComponent(0), 0);
    if (kind == DriverSetPvTypeCity) {
        tfArea()->setText(first);
    } else if (kind == DriverSetPvTypePlatePrefix) {
        const QString second = helper.titleForRow(pv(), pv()->selectedRowInComponent(1), 1);
        lbCarNumberPrefix()->setText(first + second);
    }
}

// Closes the picker without reading it, so the area and the prefix keep their earlier values.
void RegisterThreeVC::onCancel()
{
    endPicking();
}

// Checks in the order name, area, plate and stops at the first failure, so one message shows at a
// time and no screen is pushed.
void RegisterThreeVC::btnNextOnClicked()
{
    const QString name = tfName()->text();
    const QString area = tfArea()->text();
    const QString plate = lbCarNumberPrefix()->text() + tfCarNumber()->text();
    if (name.isEmpty())
        return ProgressOverlay::showError(QStringLiteral("请输入姓名"));
    if (area.isEmpty())
        return ProgressOverlay::showError(QStringLiteral("请选择区域"));
    // The length covers prefix and typed part together. With "京A" (2 units), "12345" makes 7 and
    // passes, while "1234" makes 6 and is refused.
    if (plate.size() != 7)     // UTF-16 units, as the service counts them
        return ProgressOverlay::showError(QStringLiteral("请输入正确的车牌号"));
    // Nothing is sent from this step. The next screen gets the three values of the earlier steps
    // unchanged, plus the name, the area and the whole plate, prefix included.
    auto next = std::make_shared<RegisterFourVC>();
    next->mobile = mobile;
    next->smsCode = smsCode;
    next->password = password;
    next->realname = name;
    next->area = area;
    next->carno = plate;
    pushFromTop(next);
}

TextField *RegisterThreeVC::pickerField(TextField *field)
{
    PickerInputBinding *binding = PickerInputBinding::of(field);
    binding->setInputView(pv());
    binding->setInputAccessoryView(toolbar());
    // Runs at the start of each edit, because the other field may have held the picker since. The
    // picker is attached first and then filled for this field. With this as the context object, Qt
    // drops the connection when the screen is destroyed.
    connect(binding, &PickerInputBinding::editingWillBegin, this, [this, field] {
        // The one picker and bar move to the field about to be edited.
        PickerInputBinding *own = PickerInputBinding::of(field);
        own->setInputView(pv());
        own->setInputAccessoryView(toolbar());
        textFieldShouldBeginEditing(field);
    });
    return field;
}

// Never shown: it exists to give the prefix label a picker. A tap on the label makes this field's
// binding the first responder, which leads to the plate prefix branch of
// textFieldShouldBeginEditing.
TextField *RegisterThreeVC::tfHidden()
{
    if (!m_tfHidden) {
        m_tfHidden = new TextField;
        m_tfHidden->setObjectName(QStringLiteral("tfHidden"));
        m_tfHidden->hide();
        pickerField(m_tfHidden);
    }
    return m_tfHidden;
}

RegisterStepView *RegisterThreeVC::vStep()
{
    if (!m_vStep) {
        m_vStep = RegisterStepView::forStep(3);
    }
    return m_vStep;
}

TextField *RegisterThreeVC::tfName()
{
    if (!m_tfName) {
        m_tfName = hu::car_textFieldWithIcon(QStringLiteral("icon_phone"), QStringLiteral("姓名"));
        m_tfName->setObjectName(QStringLiteral("tfName"));
    }
    return m_tfName;
}

TextField *RegisterThreeVC::tfArea()
{
    if (!m_tfArea) {
        // The member is set before pickerField is called, as textFieldShouldBeginEditing
        // recognises the field by comparing it with m_tfArea.
        m_tfArea = hu::car_textFieldWithIcon(QStringLiteral("icon_area"), QStringLiteral("车辆区域"));
        m_tfArea->setObjectName(QStringLiteral("tfArea"));
        ImageView *more = CZ::imageViewWithImageName(QStringLiteral("bt_more"));
        more->resize(37, 37);
        more->setContentMode(ImageView::ContentMode::Centre);
        m_tfArea->setRightView(more);
        m_tfArea->setRightViewMode(TextField::ViewMode::Always);
        pickerField(m_tfArea);
    }
    return m_tfArea;
}

TextField *RegisterThreeVC::tfCarNumber()
{
    if (!m_tfCarNumber) {
        m_tfCarNumber = hu::car_textFieldWithIcon(QStringLiteral("icon_license"), QStringLiteral("请输入车牌号"));
        m_tfCarNumber->setObjectName(QStringLiteral("tfCarNumber"));
        // Room for the prefix: the licence icon, then the plate's frame behind the label.
        QWidget *left = Child::viewWithColor(Qt::transparent, QRect(0, 0, 95, 37));
        ImageView *icon = CZ::imageViewWithImageName(QStringLiteral("icon_license"));
        ImageView *card = CZ::imageViewWithImageName(QStringLiteral("bt_card"));
        icon->setParent(left);
        card->setParent(left);
        // The move must follow setParent, which puts a widget at (0, 0) of its new parent. Halving
        // the spare height centres the icon: one 21 high gets y = (37 - 21) / 2 = 8.
        icon->move(5, (37 - icon->height()) / 2);
        // QRect::right() is the last column inside the rectangle, hence the + 1. An icon 20 wide
        // at x = 5 has right() 24, so the card starts at 25 and touches it.
        card->move(icon->geometry().right() + 1, (37 - card->height()) / 2);
        m_tfCarNumber->setLeftView(left);
        m_tfCarNumber->setLeftViewMode(TextField::ViewMode::Always);
    }
    return m_tfCarNumber;
}

QLabel *RegisterThreeVC::lbCarNumberPrefix()
{
    if (!m_lbCarNumberPrefix) {
        // The starting "京A" is a real value, not a hint: it becomes part of the plate if the
        // driver never opens the picker.
        m_lbCarNumberPrefix = Child::labelWithTitle(QStringLiteral("京A"), 15, Theme::white());
        m_lbCarNumberPrefix->setObjectName(QStringLiteral("lbCarNumberPrefix"));
        // The guarded pointer turns null when the screen is destroyed, so a tap arriving later
        // does nothing.
        TapGesture::attach(m_lbCarNumberPrefix, [screen = QPointer<RegisterThreeVC>(this)] {
            if (screen)
                PickerInputBinding::of(screen->tfHidden())->becomeFirstResponder();
        });
    }
    return m_lbCarNumberPrefix;
}

Button *RegisterThreeVC::btnNext()
{
    if (!m_btnNext) {
        m_btnNext = hu::hw_roundButtonWithTitle(QStringLiteral("下一步"), Theme::white(), Theme::themeGreen());
        m_btnNext->setObjectName(QStringLiteral("btnNext"));
        ControlAction::addTarget(m_btnNext, this, &RegisterThreeVC::btnNextOnClicked);
    }
    return m_btnNext;
}

PickerToolbar *RegisterThreeVC::toolbar()
{
    if (!m_toolbar) {
        m_toolbar = new PickerToolbar(QStringLiteral("取消"), QStringLiteral("确认"));
        m_toolbar->setObjectName(QStringLiteral("toolbar"));
        // The width is taken once, when the bar is first built.
        m_toolbar->resize(Theme::screenWidth(), PickerToolbar::kHeight);
        connect(m_toolbar, &PickerToolbar::cancelClicked, this, &RegisterThreeVC::onCancel);
        connect(m_toolbar, &PickerToolbar::doneClicked, this, &RegisterThreeVC::onDone);
    }
    return m_toolbar;
}

// Both picker fields and onDone go through this one instance, so the rows onDone reads are the
// rows the driver saw.
PickerView *RegisterThreeVC::pv()
{
    if (!m_pv) {
        m_pv = DriverSetHelper::makePickerView();   // the field's binding takes it
    }
    return m_pv;
}

} // namespace vantro
