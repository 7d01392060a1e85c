/*
 * Shows a form with a text box, a placeholder, a live character counter and a button that posts
 * the text. viewDidLoad puts the parts together and ties the box's change signal to textChanged,
 * which keeps counter and placeholder in step with the text. A tap on the button runs
 * btnDoneOnClicked, which checks the text and hands it to FormRequest along with m_sending, so the
 * request itself sets and clears the flag that blocks a second send. After a success, the alert's
 * button pops the page.
 */
#include "driver_centre/FeedbackVC.h"

#include "driver_centre/FormRequest.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/TextView.h"
#include "ui/Button.h"
#include "ui/Child.h"
#include "ui/ControlAction.h"
#include "ui/GL.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "ui/hu.h"

#include <QLabel>

namespace vantro {

namespace {

// Counted in UTF-16 units and used by both the counter and the check before sending. The
// placeholder, the counter's first text and the error message spell out 500 themselves, so they
// have to change with it.
constexpr int kMaximumLength = 500;

} // namespace

FeedbackVC::FeedbackVC() = default;

FeedbackVC::~FeedbackVC() = default;

void FeedbackVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setTitle(QStringLiteral("意见反馈"));
    addSubview(view(), vBg());
    addSubview(vBg(), lbPlacehold());
    addSubview(vBg(), tvInput());
    addSubview(vBg(), lbCount());
    addSubview(view(), btnDone());
    makeConstraints(vBg(), [](ConstraintMaker &m) {
        m.l().me(5);
        m.r().me(-5);
        m.t().me(16);
        m.h().me(180);
    });
    makeConstraints(lbPlacehold(), [](ConstraintMaker &m) {
        m.l().me(13);
        m.t().me(15);
    });
    makeConstraints(tvInput(), [](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        m.t().me(7);
        // Ends 20 above the bottom of the box, which leaves a strip for the counter.
        m.b().me(-20);
    });
    makeConstraints(lbCount(), [](ConstraintMaker &m) {
        m.r().me(-5);
        m.b().me(-5);
    });
    makeConstraints(btnDone(), [this](ConstraintMaker &m) {
        m.l().me(10);
        m.r().me(-10);
        // Hangs from the box and not from the page: the box runs from 16 to 196, so the button
        // starts at 213.
        m.t().e(GL::b(vBg())).o(17);
        m.h().me(37);
    });
    connect(tvInput(), &TextView::textChanged, this, &FeedbackVC::textChanged);
    // No change has been signalled yet, so the first state is set by hand: "0/500" with the
    // placeholder showing.
    textChanged();
}

void FeedbackVC::textChanged()
{
    const qsizetype length = tvInput()->text().size();   // UTF-16 code units, as the count is meant
    // Twelve units read "12/500". No cap is set on the box here, so a longer text can read
    // "503/500" until the check before sending refuses it.
    lbCount()->setText(QStringLiteral("%1/%2").arg(length).arg(kMaximumLength));
    // The constraints fix just the right and bottom edges, so the label has to be fitted to its
    // new text.
    lbCount()->adjustSize();
    lbPlacehold()->setHidden(length != 0);
}

void FeedbackVC::btnDoneOnClicked()
{
    if (m_sending)
        return;   // the opinion is on its way already
    const QString advice = tvInput()->text();
    endEditing();
    if (advice.isEmpty())
        return ProgressOverlay::showError(QStringLiteral("请输入反馈内容"));
    // Exactly 500 units pass; 501 are refused.
    if (advice.size() > kMaximumLength)
        return ProgressOverlay::showError(QStringLiteral("反馈内容请少于500字"));

    // The flag goes up before the request starts and comes down on a reply or a failure, so the
    // driver can send again after either.
    FormRequest::send(*this, &FeedbackVC::m_sending, QStringLiteral("usr/addAdvice.shtml"),
                      {{QStringLiteral("advice"), advice}}, QStringLiteral("提交成功"),
                      [](FeedbackVC &page) { page.navigationController()->popViewControllerAnimated(true); });
}

QWidget *FeedbackVC::vBg()
{
    if (!m_vBg) {
        m_vBg = Child::viewWithColor(Theme::white());
        m_vBg->setObjectName(QStringLiteral("vBg"));
        GL::gg_roundCornerWith(m_vBg, 5);
        GL::gg_borderColor(m_vBg, Theme::textSecondary(), 0.5);
    }
    return m_vBg;
}

QLabel *FeedbackVC::lbPlacehold()
{
    if (!m_lbPlacehold) {
        m_lbPlacehold = Child::labelWithTitle(QStringLiteral("留下您宝贵意见?(500字)"), 15, Theme::separator());
        m_lbPlacehold->setObjectName(QStringLiteral("lbPlacehold"));
    }
    return m_lbPlacehold;
}

TextView *FeedbackVC::tvInput()
{
    if (!m_tvInput) {
        m_tvInput = new TextView;
        m_tvInput->setObjectName(QStringLiteral("tvInput"));
        // Lets the placeholder, which is a separate label added before the box, show through.
        m_tvInput->setBackgroundColor(Qt::transparent);
        m_tvInput->setFont(Theme::systemFont(15));
    }
    return m_tvInput;
}

QLabel *FeedbackVC::lbCount()
{
    if (!m_lbCount) {
        m_lbCount = Child::labelWithTitle(QStringLiteral("0/500"), 15, Theme::separator());
        m_lbCount->setObjectName(QStringLiteral("lbCount"));
    }
    return m_lbCount;
}

Button *FeedbackVC::btnDone()
{
    if (!m_btnDone) {
        m_btnDone = hu::hw_roundButtonWithTitle(QStringLiteral("提 交"), Theme::white(), Theme::themeGreen());
        m_btnDone->setObjectName(QStringLiteral("btnDone"));
        ControlAction::addTarget(m_btnDone, this, &FeedbackVC::btnDoneOnClicked);
    }
    return m_btnDone;
}

} // namespace vantro
