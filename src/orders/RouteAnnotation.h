#pragma once

#include "platform/PointMark.h"

namespace vantro {

// A mark of a drawn route: its kind and, for a step, the arrow's turn.
class RouteAnnotation : public PointMark {
public:
    enum Type : int {
        Start = 0,
        End = 1,
        Step = 4,
        WayPoint = 5,
    };

    RouteAnnotation(const Coordinate &coordinate, const QString &title, int type, int degree = 0);
    ~RouteAnnotation() override;

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    // Degrees clockwise of a step's arrow; 0 on every other kind.
    int degree() const { return m_degree; }
    void setDegree(int degree) { m_degree = degree; }

private:
    int m_type = Start;
    int m_degree = 0;
};

} // namespace vantro
