/*
 * Shows the service's two contact numbers in a table above a bar whose tap calls the telephone
 * number. viewDidLoad() builds the screen through the view accessors; each makes its view on first
 * use and hands back the same one afterwards, so they can be called in any order. The table asks
 * this object for its rows, heights and cells, as it is both data source and delegate, while a tap
 * on the bar goes to onClickCall(). The numbers are read from AppSettings::current() and not
 * stored here.
 */
#include "driver_centre/ContactUSVC.h"

#include "driver_centre/SetTextSubCell.h"
#include "platform/AppSettings.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGesture.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/CommonUtil.h"
#include "ui/GL.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <QLabel>
#include <QPointer>
#include <QUrl>

namespace vantro {

ContactUSVC::ContactUSVC() = default;

ContactUSVC::~ContactUSVC() = default;

void ContactUSVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setTitle(QStringLiteral("联系我们"));

    // All four views get their parent before the first constraint is made, because the constraints
    // refer to the superview and those of ivCall() also to its sibling lbCall().
    addSubview(view(), tableView());
    addSubview(view(), vBottom());
    addSubview(vBottom(), lbCall());
    addSubview(vBottom(), ivCall());
    makeConstraints(tableView(), [](ConstraintMaker &m) {
        m.l().equalToSuperview();
        m.r().equalToSuperview();
        m.t().equalToSuperview();
        // This 50 belongs with the 50 in the constraints of vBottom(): change both or neither.
        m.b().equalToSuperview().offset(-50);
    });
    makeConstraints(vBottom(), [](ConstraintMaker &m) {
        m.l().equalToSuperview();
        m.r().equalToSuperview();
        m.b().equalToSuperview();
        m.h().me(50);
    });
    makeConstraints(lbCall(), [](ConstraintMaker &m) {
        m.cy().equalToSuperview();
        m.cx().equalToSuperview().offset(20);
    });
    makeConstraints(ivCall(), [this](ConstraintMaker &m) {
        m.cy().equalToSuperview();
        m.r().e(GL::l(lbCall())).o(-5);
    });
    tableView()->reloadData();
}

void ContactUSVC::onClickCall()
{
    const QUrl url = CommonUtil::callUrl(AppSettings::current().ServicePhoneNumber);
    if (!url.isValid())
        return;
    // The platform's services must be in place before a tap can get here, as urls is dereferenced
    // as it stands.
    UrlOpener &urls = *Platform::get().urls;
    if (urls.canOpen(url))
        urls.open(url);
}

int ContactUSVC::numberOfSectionsInTableView(TableView *)
{
    return 1;
}

int ContactUSVC::numberOfRowsInSection(TableView *, int)
{
    // Rows 0 and 1. cellForRowAtIndexPath() takes every row other than 0 for the QQ row, so a
    // count of 3 would show that row twice.
    return 2;
}

TableViewCell *ContactUSVC::cellForRowAtIndexPath(TableView *table, const TableIndexPath &indexPath)
{
    // The cast is unchecked; it holds because tableView() registers SetTextSubCell under this same
    // identifier. Change the class in both places together.
    auto *cell = static_cast<SetTextSubCell *>(table->dequeueReusableCell(SetTextSubCell::reuseId()));
    const AppSettings &settings = AppSettings::current();
    if (indexPath.row == 0)
        cell->updateWith(QStringLiteral("客服电话"), settings.ServicePhoneNumber);
    else
        cell->updateWith(QStringLiteral("QQ客服"), settings.ServiceQQNumber);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    return cell;
}

qreal ContactUSVC::heightForRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return SetTextSubCell::cellHeight();
}

qreal ContactUSVC::heightForHeaderInSection(TableView *, int)
{
    return 28;
}

qreal ContactUSVC::heightForFooterInSection(TableView *, int)
{
    return 0.01;
}

void ContactUSVC::didSelectRowAtIndexPath(TableView *table, const TableIndexPath &indexPath)
{
    // Choosing a row starts no call; the row is only deselected again.
    table->deselectRowAtIndexPath(indexPath, true);
}

TableView *ContactUSVC::tableView()
{
    if (!m_tableView) {
        m_tableView = new TableView(TableView::Style::Grouped);
        m_tableView->setObjectName(QStringLiteral("tableView"));
        m_tableView->setBackgroundColor(Qt::transparent);
        m_tableView->registerClass<SetTextSubCell>(SetTextSubCell::reuseId());
        // Set before viewDidLoad() calls reloadData(), which depends on this object for the
        // content.
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
    }
    return m_tableView;
}

QWidget *ContactUSVC::vBottom()
{
    if (!m_vBottom) {
        m_vBottom = Child::viewWithColor(Theme::themeGreen());
        m_vBottom->setObjectName(QStringLiteral("vBottom"));
        // The QPointer turns null once the controller is destroyed, so a tap that comes later does
        // nothing instead of calling through a dangling pointer.
        TapGesture::attach(m_vBottom, [self = QPointer<ContactUSVC>(this)] {
            if (self)
                self->onClickCall();
        });
    }
    return m_vBottom;
}

ImageView *ContactUSVC::ivCall()
{
    if (!m_ivCall) {
        m_ivCall = CZ::imageViewWithImageName(QStringLiteral("bt_back"));
        m_ivCall->setObjectName(QStringLiteral("ivCall"));
    }
    return m_ivCall;
}

QLabel *ContactUSVC::lbCall()
{
    if (!m_lbCall) {
        // The number is put into the text once, when the label is made; the table cells and
        // onClickCall() read the setting again each time.
        m_lbCall = Child::labelWithTitle(QStringLiteral("客服电话  ") + AppSettings::current().ServicePhoneNumber, 18,
                                         Theme::white());
        m_lbCall->setObjectName(QStringLiteral("lbCall"));
    }
    return m_lbCall;
}

} // namespace vantro
