/*
 * Shows a fixed table of two text rows in one section. Loading the view calls tableView(), which
 * builds the table and makes this object its data source and delegate; the table then asks back
 * here for counts, cells and heights, and reports taps.
 */
#include "driver_centre/UseGuideVC.h"

#include "driver_centre/SetTextCell.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/TableView.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

namespace vantro {

UseGuideVC::UseGuideVC() = default;

UseGuideVC::~UseGuideVC()
{
    // Null when tableView() was never called. Otherwise the table is detached, so that it cannot
    // call back into an object being destroyed.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void UseGuideVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setEdgesForExtendedLayout(Qt::Edges());
    ViewLayer::setBackgroundColor(view(), Theme::background());
    setTitle(QStringLiteral("使用指南"));
    addSubview(view(), tableView());
    // Comes after addSubview(), because the constraint refers to the table's superview.
    makeConstraints(tableView(), [](ConstraintMaker &m) { m.e().equalToSuperview(); });
    tableView()->reloadData();
}

TableView *UseGuideVC::tableView()
{
    if (!m_tableView) {
        m_tableView = new TableView(TableView::Style::Grouped);
        m_tableView->setObjectName(QStringLiteral("tableView"));
        m_tableView->setBackgroundColor(Qt::transparent);
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        // cellForRowAtIndexPath() dequeues by this id and casts to SetTextCell unchecked, so class
        // and id must change together.
        m_tableView->registerClass<SetTextCell>(SetTextCell::reuseId());
    }
    return m_tableView;
}

int UseGuideVC::numberOfSectionsInTableView(TableView *)
{
    return 1;
}

int UseGuideVC::numberOfRowsInSection(TableView *, int)
{
    return 2;
}

TableViewCell *UseGuideVC::cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    auto *cell = static_cast<SetTextCell *>(tableView->dequeueReusableCell(SetTextCell::reuseId()));
    // Row 0 takes the first title and every other row the second: raising the row count alone
    // would repeat "隐私政策".
    cell->updateWith(indexPath.row == 0 ? QStringLiteral("服务条款") : QStringLiteral("隐私政策"));
    return cell;
}

qreal UseGuideVC::heightForRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return SetTextCell::cellHeight();
}

qreal UseGuideVC::heightForHeaderInSection(TableView *, int)
{
    return 28;
}

qreal UseGuideVC::heightForFooterInSection(TableView *, int)
{
    return 5;
}

void UseGuideVC::didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    // The entries have no content of their own.
    tableView->deselectRowAtIndexPath(indexPath, true);
}

} // namespace vantro
