#include "orders/NewOrderView.h"

#include "orders/OMPushOrder.h"

namespace vantro {

NewOrderView::NewOrderView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("NewOrderView"));
}

NewOrderView::~NewOrderView() = default;

void NewOrderView::setData(std::shared_ptr<OMPushOrder> data)
{
    m_data = std::move(data);
}

void NewOrderView::showFailedWithMessage(const QString &message)
{
    Q_UNUSED(message)
}

} // namespace vantro
