/*
 * Fills one screen with sample controls when its view loads. The controls are created first, then
 * added to the root view, and only then constrained, because the constraints refer to the
 * superview and to one another's edges. From the login button to the small label they form a
 * chain, each placed below the one before it, so a changed height or gap moves everything further
 * down. The last button hangs from the bottom edge instead.
 */
#include "KitSampleVC.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/InputCellView.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/hu.h"

#include <QLabel>

namespace vantro::shot {

KitSampleVC::KitSampleVC() = default;

KitSampleVC::~KitSampleVC() = default;

void KitSampleVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("控件示例"));
    QWidget *root = view();

    Button *btnLogin = hu::hw_roundButtonWithTitle(QStringLiteral("登录"), Theme::white(), Theme::themeGreen());
    Button *btnLogout = hu::hw_roundButtonWithTitle(QStringLiteral("退出登录"), Theme::white(), Theme::logoutRed());
    TextField *tfAccount = hu::car_textFieldWithIcon(QStringLiteral("icon_phone"), QStringLiteral("请输入手机号"));
    TextField *tfPassword = hu::car_textFieldWithIcon(QStringLiteral("icon_password"), QStringLiteral("请输入密码"));
    tfPassword->setSecureTextEntry(true);
    // Text is filled in so that the secure entry has something to mask.
    tfPassword->setText(QStringLiteral("secret"));
    TextField *tfTime = CZ::textfieldWithTitle(QStringLiteral("开始"), QStringLiteral("请选择开始时间"));
    QWidget *vLine = hu::hw_lineView();
    auto *row = new InputCellView(root);
    row->addTitleLabel(Child::labelWithTitle(QStringLiteral("车牌号码"), 15, Theme::textPrimary()));
    row->addInputField(Child::textFiledWithText(QStringLiteral("粤B12345"), QStringLiteral("请输入车牌号"), 15));
    row->showRightArrow();
    // Two fixed decimals: 1280.5 shows as ¥1280.50.
    QLabel *lbBalance = Child::labelWithTitle(QStringLiteral("¥%1").arg(1280.5, 0, 'f', 2), 24, Theme::deepOrange());
    QLabel *lbSmall = Child::labelWithTitle(QStringLiteral("等待上车 · 2016-05-12 08:30"), 12, Theme::textSecondary());
    // The handler is empty; the button is here for its looks only.
    Button *btnDone = hu::hw_greenButtonWithTitle(QStringLiteral("完成,继续接单"), this, [] {});

    // The pointers have different types, so the list's element type must be spelled out for the
    // loop to compile.
    for (QWidget *v : std::initializer_list<QWidget *>{btnLogin, btnLogout, tfAccount, tfPassword, tfTime, vLine, row,
                                                       lbBalance, lbSmall, btnDone})
        addSubview(root, v);

    // Offsets count to the right and downwards, so the inset from the right edge is negative: in a
    // root 320 wide the button runs from 10 to 310.
    makeConstraints(btnLogin, [](ConstraintMaker &m) {
        m.l().equalToSuperview().o(10);
        m.r().equalToSuperview().o(-10);
        m.t().equalToSuperview().o(20);
        m.h().me(37);
    });
    // The sides follow the login button, so the inset is set in one place. The top lands at 20 +
    // 37 + 12 = 69.
    makeConstraints(btnLogout, [&](ConstraintMaker &m) {
        m.l().e(GL::l(btnLogin));
        m.r().e(GL::r(btnLogin));
        m.t().e(GL::b(btnLogin)).o(12);
        m.h().me(37);
    });
    makeConstraints(tfAccount, [&](ConstraintMaker &m) {
        m.l().e(GL::l(btnLogin));
        m.r().e(GL::r(btnLogin));
        m.t().e(GL::b(btnLogout)).o(20);
        m.h().me(40);
    });
    makeConstraints(tfPassword, [&](ConstraintMaker &m) {
        m.l().e(GL::l(btnLogin));
        m.r().e(GL::r(btnLogin));
        m.t().e(GL::b(tfAccount)).o(10);
        m.h().me(40);
    });
    // Width and height are read once, from the size the field already has when the constraints are
    // made; a later resize is not followed.
    makeConstraints(tfTime, [&](ConstraintMaker &m) {
        m.cx().equalToSuperview();
        m.t().e(GL::b(tfPassword)).o(20);
        m.w().me(tfTime->width());
        m.h().me(tfTime->height());
    });
    makeConstraints(vLine, [&](ConstraintMaker &m) {
        m.l().equalToSuperview();
        m.r().equalToSuperview();
        m.t().e(GL::b(tfTime)).o(15);
        m.h().me(0.5);
    });
    // Tied on the left only: the width is the row's own and not the root's, unlike the line above
    // it.
    makeConstraints(row, [&](ConstraintMaker &m) {
        m.l().equalToSuperview();
        m.t().e(GL::b(vLine)).o(15);
        m.w().me(row->width());
        m.h().me(row->height());
    });
    // Only the centre and the top are given, which leaves the size to the label.
    makeConstraints(lbBalance, [&](ConstraintMaker &m) {
        m.cx().equalToSuperview();
        m.t().e(GL::b(row)).o(15);
    });
    makeConstraints(lbSmall, [&](ConstraintMaker &m) {
        m.cx().equalToSuperview();
        m.t().e(GL::b(lbBalance)).o(6);
    });
    // Nothing links this button to the labels above; the space between them depends on the height
    // of the root.
    makeConstraints(btnDone, [](ConstraintMaker &m) {
        m.l().equalToSuperview().o(10);
        m.r().equalToSuperview().o(-10);
        m.b().equalToSuperview().o(-15);
        m.h().me(45);
    });
}

} // namespace vantro::shot
