#include "orders/CustomerPostionView.h"

namespace vantro {

CustomerPostionView::CustomerPostionView(QWidget *parent) : QWidget(parent) {}
CustomerPostionView::~CustomerPostionView() = default;

ImageView *CustomerPostionView::ivBg() { return m_ivBg; }
ImageView *CustomerPostionView::ivDriver() { return m_ivDriver; }
ImageView *CustomerPostionView::ivClient() { return m_ivClient; }
QLabel *CustomerPostionView::lbDriver() { return m_lbDriver; }
QLabel *CustomerPostionView::lbClient() { return m_lbClient; }
ImageView *CustomerPostionView::ivCall() { return m_ivCall; }
void CustomerPostionView::layoutSubviews() {}

} // namespace vantro
