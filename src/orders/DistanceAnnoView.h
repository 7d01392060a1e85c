#pragma once

#include "platform/MarkView.h"

class QLabel;

namespace vantro {

// The distance bubble at the passenger's position: "离我距离:" and the route's length.
// Centred on its mark, but moved inside the map where that would cut it off.
class DistanceAnnoView : public MarkView {
    Q_OBJECT
public:
    static constexpr int kWidth = 227;
    static constexpr int kHeight = 125;

    DistanceAnnoView(std::shared_ptr<PointMark> annotation, const QString &reuseIdentifier,
                     QWidget *parent = nullptr);
    ~DistanceAnnoView() override;

    QLabel *lbDistance();

    // "%d米" up to 1000 m, whole kilometres "%d公里" beyond (the fraction dropped).
    static QString distanceText(qint64 metres);

private:
    void layoutSubviews();

    QLabel *m_lbDistance = nullptr;
};

} // namespace vantro
