/*
 * Passes construction on to TableViewCell; updateUI() stretches the content view to 9999 by 9999
 * points.
 */
#include "ui/BaseCell.h"

namespace vantro {

BaseCell::BaseCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(style, reuseIdentifier, parent)
{
}

BaseCell::~BaseCell() = default;

void BaseCell::updateUI()
{
    contentView()->setGeometry(0, 0, 9999, 9999);
}

} // namespace vantro
