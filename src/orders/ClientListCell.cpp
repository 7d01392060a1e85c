#include "orders/ClientListCell.h"

#include "orders/OMClientListData.h"

namespace vantro {

ClientListCell::ClientListCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
}

ClientListCell::~ClientListCell() = default;

void ClientListCell::setData(std::shared_ptr<OMClientListData> row) { data = std::move(row); }
void ClientListCell::btnCallOnClicked() {}
QWidget *ClientListCell::ivPoint() { return m_ivPoint; }
QLabel *ClientListCell::lbName() { return m_lbName; }
QLabel *ClientListCell::lbStatus() { return m_lbStatus; }
Button *ClientListCell::btnCall() { return m_btnCall; }
void ClientListCell::layoutSubviews() {}
void ClientListCell::showStatus(bool) {}

} // namespace vantro
