/*
 * Passes position and title on to PointMark and stores kind and degrees as given.
 */
#include "orders/RouteAnnotation.h"

namespace vantro {

RouteAnnotation::RouteAnnotation(const Coordinate &coordinate, const QString &title, int type, int degree)
    : PointMark(coordinate, title), m_type(type), m_degree(degree)
{
}

RouteAnnotation::~RouteAnnotation() = default;

} // namespace vantro
