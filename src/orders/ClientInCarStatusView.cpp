#include "orders/ClientInCarStatusView.h"

#include "orders/OMClientListData.h"

namespace vantro {

ClientInCarStatusView::ClientInCarStatusView(QWidget *parent) : QWidget(parent) {}
ClientInCarStatusView::~ClientInCarStatusView() = default;

void ClientInCarStatusView::btnCancelOnClicked() { hide(); }
ImageView *ClientInCarStatusView::ivBg() { return m_ivBg; }
Button *ClientInCarStatusView::btnCancel() { return m_btnCancel; }
QLabel *ClientInCarStatusView::lbTitle() { return m_lbTitle; }
TableView *ClientInCarStatusView::tableView() { return m_tableView; }
int ClientInCarStatusView::numberOfSectionsInTableView(TableView *) { return 1; }
int ClientInCarStatusView::numberOfRowsInSection(TableView *, int) { return int(dataSource.size()); }
TableViewCell *ClientInCarStatusView::cellForRowAtIndexPath(TableView *, const TableIndexPath &) { return nullptr; }
qreal ClientInCarStatusView::heightForRowAtIndexPath(TableView *, const TableIndexPath &) { return 44; }
qreal ClientInCarStatusView::heightForHeaderInSection(TableView *, int) { return 0.01; }
qreal ClientInCarStatusView::heightForFooterInSection(TableView *, int) { return 5; }
void ClientInCarStatusView::didSelectRowAtIndexPath(TableView *, const TableIndexPath &) {}
void ClientInCarStatusView::paintEvent(QPaintEvent *event) { QWidget::paintEvent(event); }
void ClientInCarStatusView::layoutSubviews() {}

} // namespace vantro
