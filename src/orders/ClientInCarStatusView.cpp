/*
 * Shows a list of passengers in a table over a dimmed background and passes the tapped row's index
 * to its owner. The constructor builds the child views through their accessors and then constrains
 * them against each other. The overlay is also the table's data source and delegate, so the table
 * calls back here for counts, cells and heights, which are answered from the public dataSource
 * list. A tap ends in OnClickAtRow, whose index counts into that same list.
 */
#include "orders/ClientInCarStatusView.h"

#include "orders/ClientListCell.h"
#include "orders/OMClientListData.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "ui/Button.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"

#include <QLabel>
#include <QPainter>

namespace vantro {

ClientInCarStatusView::ClientInCarStatusView(QWidget *parent) : QWidget(parent)
{
    // The box goes in first so that it lies beneath the button, the title and the table, which
    // overlap it.
    for (QWidget *view : {static_cast<QWidget *>(ivBg()), static_cast<QWidget *>(btnCancel()),
                          static_cast<QWidget *>(lbTitle()), static_cast<QWidget *>(tableView())})
        addSubview(this, view);
    layoutSubviews();
}

ClientInCarStatusView::~ClientInCarStatusView()
{
    // The table, a child, goes in QWidget's destructor, after this data source has.
    if (m_tableView) {
        // m_tableView is read directly, because tableView() would build a new table if there were
        // none.
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void ClientInCarStatusView::layoutSubviews()
{
    // No top edge is set here, so the box's height has to come from the picture view itself. The
    // button and the table hang from that top edge and move with it.
    makeConstraints(ivBg(), [this](ConstraintMaker &m) {
        m.l().e(GL::l(this));
        m.r().e(GL::r(this));
        m.b().e(GL::b(this));
    });
    makeConstraints(btnCancel(), [this](ConstraintMaker &m) {
        m.l().e(GL::l(this)).o(10);
        m.t().e(GL::t(ivBg()));
    });
    makeConstraints(lbTitle(), [this](ConstraintMaker &m) {
        m.cx().e(GL::cx(this));
        m.cy().e(GL::cy(btnCancel()));
    });
    makeConstraints(tableView(), [this](ConstraintMaker &m) {
        m.l().e(GL::l(this));
        m.r().e(GL::r(this));
        m.b().e(GL::b(this));
        // The 28 leaves a strip at the top of the box for the button and the title.
        m.t().e(GL::t(ivBg())).o(28);
    });
}

void ClientInCarStatusView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::dimmed());
}

void ClientInCarStatusView::btnCancelOnClicked()
{
    // Only hides: the list, the table and the callback stay, so the same overlay can be shown
    // again.
    hide();
}

ImageView *ClientInCarStatusView::ivBg()
{
    if (!m_ivBg) {
        m_ivBg = CZ::imageViewWithImageName(QStringLiteral("box_choice_1"));
        m_ivBg->setObjectName(QStringLiteral("ivBg"));
    }
    return m_ivBg;
}

Button *ClientInCarStatusView::btnCancel()
{
    if (!m_btnCancel) {
        m_btnCancel = Child::buttonWithTitle(QStringLiteral("取消"), 15, Theme::white(), this,
                                             &ClientInCarStatusView::btnCancelOnClicked);
        m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    }
    return m_btnCancel;
}

QLabel *ClientInCarStatusView::lbTitle()
{
    if (!m_lbTitle) {
        m_lbTitle = Child::labelWithTitle(QStringLiteral("提示"), 15, Theme::white());
        m_lbTitle->setObjectName(QStringLiteral("lbTitle"));
    }
    return m_lbTitle;
}

TableView *ClientInCarStatusView::tableView()
{
    if (!m_tableView) {
        m_tableView = new TableView(TableView::Style::Grouped);
        m_tableView->setObjectName(QStringLiteral("tableView"));
        m_tableView->setBackgroundColor(Qt::transparent);
        // Registered before the data source is set, so a cell can be made as soon as the table
        // asks for one.
        m_tableView->registerClass<ClientListCell>(ClientListCell::reuseId());
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
    }
    return m_tableView;
}

int ClientInCarStatusView::numberOfSectionsInTableView(TableView *)
{
    return 1;
}

int ClientInCarStatusView::numberOfRowsInSection(TableView *, int)
{
    // Read afresh at each call. Assigning dataSource sends no notice to the table from here.
    return int(dataSource.size());
}

TableViewCell *ClientInCarStatusView::cellForRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    // The cast relies on tableView() having registered ClientListCell under this same reuse id.
    auto *cell = static_cast<ClientListCell *>(tableView->dequeueReusableCell(ClientListCell::reuseId()));
    // value() gives a null pointer for a row outside the list instead of failing, and setData()
    // accepts null.
    cell->setData(dataSource.value(indexPath.row));
    return cell;
}

qreal ClientInCarStatusView::heightForRowAtIndexPath(TableView *, const TableIndexPath &)
{
    return ClientListCell::cellHeight();
}

qreal ClientInCarStatusView::heightForHeaderInSection(TableView *, int)
{
    // Almost no gap above the rows: with the 5 below, three rows of 44 ask for 137.01 in all.
    return 0.01;
}

qreal ClientInCarStatusView::heightForFooterInSection(TableView *, int)
{
    return 5;
}

void ClientInCarStatusView::didSelectRowAtIndexPath(TableView *tableView, const TableIndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // An empty std::function throws when called, hence the test. The callback comes last, after
    // the highlight has been cleared.
    if (OnClickAtRow)
        OnClickAtRow(indexPath.row);
}

} // namespace vantro
