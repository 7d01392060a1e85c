#include "orders/MapMainVC.h"

#include "orders/OMClientListData.h"

namespace vantro {

MapMainVC::MapMainVC() = default;

MapMainVC::~MapMainVC() = default;

void MapMainVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("乘客信息"));
}

} // namespace vantro
