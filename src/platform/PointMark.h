#pragma once

#include "platform/Coordinate.h"

#include <QString>

namespace vantro {

// A mark on a map view: a coordinate and a title. Callers derive their own kinds of
// mark from it; a map view holds marks by shared_ptr and tells them apart by identity
// (the same object), never by their values.
class PointMark {
public:
    PointMark() = default;
    explicit PointMark(const Coordinate &coordinate, const QString &title = {});
    virtual ~PointMark();

    PointMark(const PointMark &) = delete;
    PointMark &operator=(const PointMark &) = delete;

    Coordinate coordinate() const { return m_coordinate; }
    // Set before the mark is added: a map view places the mark once, when it is added.
    void setCoordinate(const Coordinate &coordinate) { m_coordinate = coordinate; }

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

private:
    Coordinate m_coordinate;
    QString m_title;
};

} // namespace vantro
