/*
 * Fills a mark from its coordinate and title, and defines the virtual destructor for derived
 * marks.
 */
#include "platform/PointMark.h"

namespace vantro {

PointMark::PointMark(const Coordinate &coordinate, const QString &title) : m_coordinate(coordinate), m_title(title)
{
}

PointMark::~PointMark() = default;

} // namespace vantro
