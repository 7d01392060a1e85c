#include "orders/MainCell.h"

#include "orders/OMClientListData.h"

namespace vantro {

MainCell::MainCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
}

MainCell::~MainCell() = default;

void MainCell::setData(std::shared_ptr<OMClientListData> row)
{
    data = std::move(row);
    mobile = data ? data->mobile : QString();
}

} // namespace vantro
