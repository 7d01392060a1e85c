#include "orders/DistanceAnnoView.h"

#include "platform/PointMark.h"

namespace vantro {

DistanceAnnoView::DistanceAnnoView(std::shared_ptr<PointMark> annotation, const QString &reuseIdentifier,
                                   QWidget *parent)
    : MarkView(std::move(annotation), reuseIdentifier, parent)
{
}

DistanceAnnoView::~DistanceAnnoView() = default;

QLabel *DistanceAnnoView::lbDistance() { return m_lbDistance; }

QString DistanceAnnoView::distanceText(int) { return {}; }

void DistanceAnnoView::layoutSubviews() {}

} // namespace vantro
