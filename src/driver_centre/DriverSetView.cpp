/*
 * Lays out a box with six range labels and two time labels over a clear background that takes the
 * taps beside it. The constructor creates the views through their getters, adds them, sets the
 * constraints and then marks the first range. A tap on a range label stores its number in
 * currIndex and redraws the rings and the dot. A tap on a time label focuses a hidden field, whose
 * binding brings up a picker and toolbar; the panel is data source and delegate of both pickers
 * and writes the chosen day and hour into the label.
 */
#include "driver_centre/DriverSetView.h"

#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/PickerInputBinding.h"
#include "platform/ui/PickerToolbar.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TapGesture.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/PickerField.h"
#include "ui/TextField.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"
#include "ui/hu.h"

#include <QLabel>
#include <QPalette>

#include <initializer_list>

namespace vantro {

// The order of adding is the stacking order, so the clear background goes first and lies under
// everything else. All views must be added before layoutViews, which ties them to one another, and
// updateUILabels comes last because it gives the dot its first constraints.
DriverSetView::DriverSetView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DriverSetView"));
    setAttribute(Qt::WA_TranslucentBackground);
    for (QWidget *v : std::initializer_list<QWidget *>{vClearBg(), ivGreenBg(), lbTitle()})
        addSubview(this, v);
    for (QLabel *label : rangeLabels())
        addSubview(this, label);
    for (QWidget *v : std::initializer_list<QWidget *>{ivLine(), ivRedPoint(), lbTimeSet(), vSplit(), lbTimeStart(),
                                                       lbTimeEnd(), tfTimeFrom(), tfTimeTo()})
        addSubview(this, v);
    layoutViews();
    updateUILabels();   // rings the first choice
}

DriverSetView::~DriverSetView() = default;

void DriverSetView::layoutViews()
{
    makeConstraints(vClearBg(), [](ConstraintMaker &m) { m.e().equalToSuperview(); });
    makeConstraints(ivGreenBg(), [](ConstraintMaker &m) {
        m.l().equalToSuperview();
        m.r().equalToSuperview();
        m.b().equalToSuperview().offset(-90);
    });
    makeConstraints(lbTitle(), [this](ConstraintMaker &m) {
        m.cx().e(GL::cx(ivGreenBg()));
        m.cy().e(GL::t(ivGreenBg())).o(30);
    });
    makeConstraints(ivLine(), [this](ConstraintMaker &m) {
        m.cx().e(GL::cx(ivGreenBg()));
        m.cy().e(GL::t(ivGreenBg())).o(105);
    });
    for (int i = 0; i < rangeLabels().size(); ++i) {
        // Centres are 43 apart, starting 5 right of the line's left end: label 1 at 5, label 4 at
        // 134, label 6 at 220. With labels 30 wide that leaves 13 between neighbours. They sit 30
        // above the line's centre, thus 75 below the box's top.
        makeConstraints(rangeLabels().at(i), [this, i](ConstraintMaker &m) {
            m.w().h().me(30);
            m.cy().e(GL::cy(ivLine())).o(-30);
            m.cx().e(GL::l(ivLine())).o(5 + 43 * i);
        });
    }
    makeConstraints(lbTimeSet(), [this](ConstraintMaker &m) {
        m.cx().e(GL::cx(ivGreenBg()));
        m.cy().e(GL::t(ivGreenBg())).o(150);
    });
    makeConstraints(vSplit(), [this](ConstraintMaker &m) {
        m.w().me(20);
        m.h().me(3);
        m.cx().e(GL::cx(ivGreenBg()));
        m.t().e(GL::t(ivGreenBg())).o(197);
    });
    // The two time labels mirror each other about the bar: 120 + 5 + 20 + 5 + 120 makes 270
    // across, centred in the box. The bar runs from 197 to 200, so their shared centre is 198.5
    // below the box's top.
    makeConstraints(lbTimeStart(), [this](ConstraintMaker &m) {
        m.w().me(120);
        m.h().me(27);
        m.cy().e(GL::cy(vSplit()));
        m.r().e(GL::l(vSplit())).o(-5);
    });
    makeConstraints(lbTimeEnd(), [this](ConstraintMaker &m) {
        m.w().me(120);
        m.h().me(27);
        m.cy().e(GL::cy(vSplit()));
        m.l().e(GL::r(vSplit())).o(5);
    });
    for (TextField *field : {tfTimeFrom(), tfTimeTo()})
        makeConstraints(field, [this](ConstraintMaker &m) { m.e().e(ivGreenBg()); });
}

// Range choice ---------------------------------------------------------------

void DriverSetView::updateUILabels()
{
    // Brings rings and dot in line with currIndex, which is 1-based while the list counts from 0:
    // for currIndex 3 the label at i = 2 gets the ring. Code that sets currIndex itself must call
    // this afterwards; for a number outside 1 to 6 no label is ringed and the dot keeps its place.
    for (int i = 0; i < rangeLabels().size(); ++i) {
        QLabel *label = rangeLabels().at(i);
        if (i + 1 == currIndex) {
            hu::car_roundCircle_white_line(label);
            // Remade rather than added to, so that the centre taken from the earlier label goes
            // away instead of competing with the new one. For label 3 the dot lands 91 from the
            // line's left end.
            remakeConstraints(ivRedPoint(), [this, label](ConstraintMaker &m) {
                m.cy().e(GL::cy(ivLine()));
                m.cx().e(GL::cx(label));
            });
        } else {
            hu::car_roundCircle_none_line(label);
        }
    }
    setNeedsLayout(this);
}

// Reservation time -----------------------------------------------------------

QString DriverSetView::selectedTime(PickerView *picker)
{
    // Day and hour are joined by a space: rows 0 and 1 give "20日 19时". A wheel without a valid row
    // contributes an empty text, as titleForRow falls back to one.
    return QStringLiteral("%1 %2").arg(titleForRow(picker, picker->selectedRowInComponent(0), 0),
                                       titleForRow(picker, picker->selectedRowInComponent(1), 1));
}

void DriverSetView::updateStartTime()
{
    lbTimeStart()->setText(selectedTime(pvFrom()));
}

void DriverSetView::updateEndTime()
{
    lbTimeEnd()->setText(selectedTime(pvTo()));
}

void DriverSetView::endEditingInPanel()
{
    // Both fields resign, so that callers need not know which picker is up.
    PickerInputBinding::of(tfTimeFrom())->resignFirstResponder();
    PickerInputBinding::of(tfTimeTo())->resignFirstResponder();
}

bool DriverSetView::isPickingTime() const
{
    // The members are read directly, as a const method cannot call the creating getters. They are
    // set by then, since the constructor has asked for both fields.
    return PickerInputBinding::of(m_tfTimeFrom)->isFirstResponder()
           || PickerInputBinding::of(m_tfTimeTo)->isFirstResponder();
}

void DriverSetView::doneFromTimeSelect()
{
    endEditingInPanel();   // the start label keeps what it showed
}

void DriverSetView::cancelFromTimeSelect()
{
    endEditingInPanel();
    updateStartTime();
}

void DriverSetView::doneToTimeSelect()
{
    endEditingInPanel();
    updateEndTime();
}

// Taps on the background work in two stages: with a picker up the first only puts it away, and the
// next runs dismissBlock. The test for an empty block is needed since calling an empty
// std::function throws.
void DriverSetView::onClearBgTapped()
{
    if (isPickingTime()) {
        endEditingInPanel();
        return;
    }
    if (dismissBlock)
        dismissBlock();
}

// Pickers ----------------------------------------------------------------------

int DriverSetView::numberOfComponentsInPickerView(PickerView *)
{
    return 2;
}

int DriverSetView::numberOfRowsInComponent(PickerView *, int component)
{
    return int(component == 0 ? arrDays().size() : arrHours().size());
}

QString DriverSetView::titleForRow(PickerView *, int row, int component)
{
    const QStringList &list = component == 0 ? arrDays() : arrHours();
    return list.value(row);
}

// Writes the new choice into the label at once, before any toolbar button is pressed. Any picker
// that is not m_pvFrom counts as the end picker.
void DriverSetView::didSelectRow(PickerView *pickerView, int, int)
{
    if (pickerView == m_pvFrom)
        updateStartTime();
    else
        updateEndTime();
}

// Lists and views, made on first use ---------------------------------------------

const QStringList &DriverSetView::arrDays()
{
    if (m_arrDays.isEmpty())
        m_arrDays = {QStringLiteral("20日"), QStringLiteral("21日"), QStringLiteral("22日")};
    return m_arrDays;
}

const QStringList &DriverSetView::arrHours()
{
    if (m_arrHours.isEmpty())
        m_arrHours = {QStringLiteral("18时"), QStringLiteral("19时"), QStringLiteral("20时"), QStringLiteral("21时")};
    return m_arrHours;
}

QWidget *DriverSetView::vClearBg()
{
    if (!m_vClearBg) {
        m_vClearBg = Child::viewWithColor(Qt::transparent);
        m_vClearBg->setObjectName(QStringLiteral("vClearBg"));
        TapGesture::attach(m_vClearBg, [this] { onClearBgTapped(); });
    }
    return m_vClearBg;
}

ImageView *DriverSetView::ivGreenBg()
{
    if (!m_ivGreenBg) {
        m_ivGreenBg = CZ::imageViewWithImage(imageNamed(QStringLiteral("box_set")));
        m_ivGreenBg->setCapInsets(QMargins(10, 0, 100, 0));   // left, top, right, bottom
        m_ivGreenBg->setObjectName(QStringLiteral("ivGreenBg"));
        // The box takes its touches: a tap on it is no tap on the background.
        m_ivGreenBg->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        TapGesture::attach(m_ivGreenBg, [] {});
    }
    return m_ivGreenBg;
}

QLabel *DriverSetView::lbTitle()
{
    if (!m_lbTitle) {
        m_lbTitle = Child::labelWithTitle(QStringLiteral("实时接单范围(公里)"), 15, Theme::white());
        m_lbTitle->setObjectName(QStringLiteral("lbTitle"));
    }
    return m_lbTitle;
}

const QList<QLabel *> &DriverSetView::rangeLabels()
{
    if (m_rangeLabels.isEmpty()) {
        const QStringList texts = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                   QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("自动")};
        for (int i = 0; i < texts.size(); ++i) {
            const int number = i + 1;
            // The last text has two characters in the same 30-wide label, hence size 12 instead of
            // 15.
            QLabel *label = Child::labelWithTitle(texts.at(i), number == 6 ? 12 : 15, Theme::white());
            label->setAlignment(Qt::AlignCenter);
            label->setObjectName(QStringLiteral("lb%1").arg(number));
            label->setAttribute(Qt::WA_TransparentForMouseEvents, false);
            // number is copied into the handler, so each label keeps its own value from 1 to 6.
            // The handler runs updateUILabels, which calls this getter again; by then the list is
            // filled and is returned as it is.
            TapGesture::attach(label, [this, number] {
                currIndex = number;
                updateUILabels();
            });
            m_rangeLabels << label;
        }
    }
    return m_rangeLabels;
}

ImageView *DriverSetView::ivLine()
{
    if (!m_ivLine) {
        m_ivLine = CZ::imageViewWithImageName(QStringLiteral("icon_line_distance"));
        m_ivLine->setObjectName(QStringLiteral("ivLine"));
    }
    return m_ivLine;
}

ImageView *DriverSetView::ivRedPoint()
{
    if (!m_ivRedPoint) {
        m_ivRedPoint = CZ::imageViewWithImageName(QStringLiteral("icon_dot_range"));
        m_ivRedPoint->setObjectName(QStringLiteral("ivRedPoint"));
    }
    return m_ivRedPoint;
}

QLabel *DriverSetView::lbTimeSet()
{
    if (!m_lbTimeSet) {
        m_lbTimeSet = Child::labelWithTitle(QStringLiteral("预约时间设置"), 15, Theme::white());
        m_lbTimeSet->setObjectName(QStringLiteral("lbTimeSet"));
    }
    return m_lbTimeSet;
}

QWidget *DriverSetView::vSplit()
{
    if (!m_vSplit) {
        m_vSplit = Child::viewWithColor(Theme::white(), QRect(0, 0, 20, 3));
        m_vSplit->setObjectName(QStringLiteral("vSplit"));
    }
    return m_vSplit;
}

QLabel *DriverSetView::makeTimeLabel(const QString &text, const char *name)
{
    QLabel *label = Child::labelWithTitle(text, 15, Theme::white());
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    ViewLayer::setBackgroundColor(label, QColor(29, 133, 87));
    GL::gg_roundCornerWith(label, 10);
    label->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    return label;
}

QLabel *DriverSetView::lbTimeStart()
{
    if (!m_lbTimeStart) {
        m_lbTimeStart = makeTimeLabel(QStringLiteral("从现在时间"), "lbTimeStart");
        // The field is fetched when the tap comes, not now, so making the label creates no picker.
        TapGesture::attach(m_lbTimeStart, [this] { PickerInputBinding::of(tfTimeFrom())->becomeFirstResponder(); });
    }
    return m_lbTimeStart;
}

QLabel *DriverSetView::lbTimeEnd()
{
    if (!m_lbTimeEnd) {
        m_lbTimeEnd = makeTimeLabel(QStringLiteral("到任意时间"), "lbTimeEnd");
        TapGesture::attach(m_lbTimeEnd, [this] { PickerInputBinding::of(tfTimeTo())->becomeFirstResponder(); });
    }
    return m_lbTimeEnd;
}

PickerToolbar *DriverSetView::makeToolbar(const QString &title, const char *name)
{
    auto *bar = new PickerToolbar(QStringLiteral("取消"), QStringLiteral("确认"));   // the field's binding takes it
    bar->setObjectName(QString::fromLatin1(name));
    // The bar has no constraints in layoutViews, so it gets its size here, as wide as the screen.
    bar->resize(Theme::screenWidth(), PickerToolbar::kHeight);
    bar->setBackgroundImage(imageNamed(QStringLiteral("bg_ser")));
    bar->setTintColor(Theme::white());
    bar->setTitle(title);
    // QLabel draws its text in the WindowText colour of its palette. Changing a copy and setting
    // it back leaves the other colours alone.
    QPalette palette = bar->titleLabel()->palette();
    palette.setColor(QPalette::WindowText, Theme::white());
    bar->titleLabel()->setPalette(palette);
    bar->titleLabel()->setFont(Theme::systemFont(18));
    return bar;
}

PickerToolbar *DriverSetView::toolbarFrom()
{
    if (!m_toolbarFrom) {
        m_toolbarFrom = makeToolbar(QStringLiteral("从现在时间"), "toolbarFrom");
        connect(m_toolbarFrom, &PickerToolbar::cancelClicked, this, &DriverSetView::cancelFromTimeSelect);
        connect(m_toolbarFrom, &PickerToolbar::doneClicked, this, &DriverSetView::doneFromTimeSelect);
    }
    return m_toolbarFrom;
}

PickerToolbar *DriverSetView::toolbarTo()
{
    if (!m_toolbarTo) {
        m_toolbarTo = makeToolbar(QStringLiteral("到任意时间"), "toolbarTo");
        // Both of its buttons take the end picker's selection.
        connect(m_toolbarTo, &PickerToolbar::cancelClicked, this, &DriverSetView::doneToTimeSelect);
        connect(m_toolbarTo, &PickerToolbar::doneClicked, this, &DriverSetView::doneToTimeSelect);
    }
    return m_toolbarTo;
}

PickerView *DriverSetView::makePicker(const char *name)
{
    auto *picker = new PickerView;   // the field's binding takes it
    picker->setObjectName(QString::fromLatin1(name));
    picker->resize(Theme::screenWidth(), PickerView::kDefaultHeight);
    picker->setBackgroundColor(Qt::white);
    picker->setDataSource(this);
    picker->setDelegate(this);
    // This runs before pvFrom() or pvTo() has stored the picker in its member. The data source
    // methods manage without it because they go by component alone and ignore the picker passed
    // in.
    picker->reloadAllComponents();
    return picker;
}

PickerView *DriverSetView::pvFrom()
{
    if (!m_pvFrom)
        m_pvFrom = makePicker("pvFrom");
    return m_pvFrom;
}

PickerView *DriverSetView::pvTo()
{
    if (!m_pvTo)
        m_pvTo = makePicker("pvTo");
    return m_pvTo;
}

TextField *DriverSetView::makeField(const char *name, PickerView *picker, PickerToolbar *toolbar)
{
    return PickerField::hidden(CZ::textfieldWithTitle(QString(), QString()), QString::fromLatin1(name), picker, toolbar);
}

// The picker and the toolbar are arguments, so they exist before the field does: the constructor's
// first call to this getter creates all three.
TextField *DriverSetView::tfTimeFrom()
{
    if (!m_tfTimeFrom)
        m_tfTimeFrom = makeField("tfTimeFrom", pvFrom(), toolbarFrom());
    return m_tfTimeFrom;
}

TextField *DriverSetView::tfTimeTo()
{
    if (!m_tfTimeTo)
        m_tfTimeTo = makeField("tfTimeTo", pvTo(), toolbarTo());
    return m_tfTimeTo;
}

} // namespace vantro
