#include "orders/MainVC.h"

namespace vantro {

MainVC::MainVC() = default;

MainVC::~MainVC() = default;

void MainVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QString());
}

} // namespace vantro
