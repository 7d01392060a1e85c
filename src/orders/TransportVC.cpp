#include "orders/TransportVC.h"

#include "orders/OMClientListData.h"

namespace vantro {

TransportVC::TransportVC() = default;

TransportVC::~TransportVC() = default;

void TransportVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("行程中"));
}

} // namespace vantro
