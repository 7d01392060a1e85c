#include "wallet/MyBagMainVC.h"

namespace vantro {

MyBagMainVC::MyBagMainVC() = default;

MyBagMainVC::~MyBagMainVC() = default;

void MyBagMainVC::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("我的钱包"));
}

} // namespace vantro
