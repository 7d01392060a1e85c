/*
 * Builds a fixed-size map mark from a box picture, an icon, a caption and a distance label. The
 * label starts empty; distanceText() produces a text for it but does not set it, so the caller
 * joins the two.
 */
#include "orders/DistanceAnnoView.h"

#include "platform/PointMark.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "ui/CZ.h"
#include "ui/Child.h"
#include "ui/GL.h"
#include "ui/Theme.h"

#include <QLabel>

namespace vantro {

DistanceAnnoView::DistanceAnnoView(std::shared_ptr<PointMark> annotation, const QString &reuseIdentifier,
                                   QWidget *parent)
    : MarkView(std::move(annotation), reuseIdentifier, parent)
{
    // The box takes its left and right edges from this widget, so this size decides how wide it is
    // drawn.
    resize(kWidth, kHeight);
    setStaysInsideMap(true);
    layoutSubviews();
}

DistanceAnnoView::~DistanceAnnoView() = default;

void DistanceAnnoView::layoutSubviews()
{
    // The box, icon and caption are locals because nothing changes them after this method; the
    // distance label has a getter since its text is filled in later.
    ImageView *box = CZ::imageViewWithImageName(QStringLiteral("box_distances"));
    box->setObjectName(QStringLiteral("box"));
    ImageView *icon = CZ::imageViewWithImageName(QStringLiteral("icon_distance"));
    icon->setObjectName(QStringLiteral("icon"));
    QLabel *caption = Child::labelWithTitle(QStringLiteral("离我距离:"), 15, Theme::textSecondary());
    caption->setObjectName(QStringLiteral("caption"));
    for (QWidget *view : {static_cast<QWidget *>(box), static_cast<QWidget *>(icon), static_cast<QWidget *>(caption),
                          static_cast<QWidget *>(lbDistance())})
        addSubview(this, view);

    makeConstraints(box, [this](ConstraintMaker &m) {
        m.t().e(GL::t(this));
        m.l().e(GL::l(this));
        m.r().e(GL::r(this));
    });
    makeConstraints(icon, [box](ConstraintMaker &m) {
        // Raised 3 above the box's middle. The caption and the distance are centred on the icon,
        // so they move with it.
        m.cy().e(GL::cy(box)).o(-3);
        m.l().e(GL::l(box)).o(5);
    });
    makeConstraints(caption, [icon](ConstraintMaker &m) {
        m.cy().e(GL::cy(icon));
        m.l().e(GL::r(icon)).o(5);
    });
    makeConstraints(lbDistance(), [icon, caption](ConstraintMaker &m) {
        m.cy().e(GL::cy(icon));
        m.l().e(GL::r(caption));
    });
}

QLabel *DistanceAnnoView::lbDistance()
{
    if (!m_lbDistance) {
        m_lbDistance = Child::labelWithTitle(QString(), 15, Theme::textPrimary());
        m_lbDistance->setObjectName(QStringLiteral("lbDistance"));
    }
    return m_lbDistance;
}

// Integer division drops the fraction: 1000 gives "1000米", 1001 and 1999 both give "1公里", and 2500
// gives "2公里".
QString DistanceAnnoView::distanceText(qint64 metres)
{
    if (metres < 1001)
        return QStringLiteral("%1米").arg(metres);
    return QStringLiteral("%1公里").arg(metres / 1000);
}

} // namespace vantro
