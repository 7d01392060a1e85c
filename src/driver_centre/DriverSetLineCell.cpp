/*
 * Builds the route row from a title, two city labels and an image between them. The labels come
 * from the factories of DriverSetCell, so both kinds of row look alike. Title and cities are
 * updated separately, in either order, and each update asks for a new layout.
 */
#include "driver_centre/DriverSetLineCell.h"

#include "driver_centre/DriverSetCell.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "ui/CZ.h"
#include "ui/GL.h"

#include <QLabel>

namespace vantro {

DriverSetLineCell::DriverSetLineCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : BaseCell(style, reuseIdentifier, parent)
{
    QWidget *content = contentView();
    // All four views go into the content view first, because the constraints below tie siblings
    // together: ivBetween() to lbValue(), and lbFrom() to both ivBetween() and lbTitle().
    addSubview(content, lbTitle());
    addSubview(content, lbValue());
    addSubview(content, ivBetween());
    addSubview(content, lbFrom());
    makeConstraints(lbTitle(), [](ConstraintMaker &m) {
        m.l().me(20);
        m.cy().equalToSuperview();
    });
    makeConstraints(lbValue(), [this](ConstraintMaker &m) {
        m.r().me(-5);
        m.cy().equalToSuperview();
        m.w().le(120);   // a long name must leave room for the departure
    });
    makeConstraints(ivBetween(), [this](ConstraintMaker &m) {
        m.w().h().me(20);
        m.r().e(GL::l(lbValue()));
        m.cy().equalToSuperview();
    });
    makeConstraints(lbFrom(), [this](ConstraintMaker &m) {
        m.r().e(GL::l(ivBetween()));
        m.cy().equalToSuperview();
        m.l().greaterThanOrEqualTo(GL::r(lbTitle())).o(10);
    });
}

DriverSetLineCell::~DriverSetLineCell() = default;

void DriverSetLineCell::updateWithTitle(const QString &title)
{
    lbTitle()->setText(title);
    // The title's width limits the room left for lbFrom(), so a new title needs a layout too.
    setNeedsLayout(contentView());
}

void DriverSetLineCell::updateFrom(const QString &from, const QString &to)
{
    lbFrom()->setText(from);
    lbValue()->setText(to);
    // One request after both texts is enough. A destination of another width shifts the image and,
    // through it, the departure.
    setNeedsLayout(contentView());
}

QLabel *DriverSetLineCell::lbTitle()
{
    if (!m_lbTitle)
        m_lbTitle = DriverSetCell::makeTitleLabel();
    return m_lbTitle;
}

QLabel *DriverSetLineCell::lbFrom()
{
    if (!m_lbFrom)
        m_lbFrom = DriverSetCell::makeValueLabel("lbFrom");
    return m_lbFrom;
}

ImageView *DriverSetLineCell::ivBetween()
{
    if (!m_ivBetween) {
        m_ivBetween = CZ::imageViewWithImageName(QStringLiteral("jt_00"));
        m_ivBetween->setObjectName(QStringLiteral("ivBetween"));
    }
    return m_ivBetween;
}

QLabel *DriverSetLineCell::lbValue()
{
    if (!m_lbValue)
        m_lbValue = DriverSetCell::makeValueLabel("lbValue");
    return m_lbValue;
}

} // namespace vantro
