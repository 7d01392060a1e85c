#include "orders/ResultVC.h"

#include "orders/OMClientListData.h"

namespace vantro {

ResultVC::ResultVC() = default;

ResultVC::~ResultVC() = default;

void ResultVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("到达付款"));
}

} // namespace vantro
