#pragma once

namespace vantro {

// One side or measure of a view's frame. Leading and trailing follow the parent's
// layout direction (left and right unless it runs right to left).
enum class LayoutAttribute {
    Left,
    Right,
    Top,
    Bottom,
    Leading,
    Trailing,
    CentreX,
    CentreY,
    Width,
    Height,
};

enum class LayoutRelation {
    Equal,
    LessOrEqual,
    GreaterOrEqual,
};

enum class LayoutAxis {
    Horizontal,
    Vertical,
};

constexpr LayoutAxis axisOf(LayoutAttribute attribute)
{
    switch (attribute) {
    case LayoutAttribute::Top:
    case LayoutAttribute::Bottom:
    case LayoutAttribute::CentreY:
    case LayoutAttribute::Height:
        return LayoutAxis::Vertical;
    default:
        return LayoutAxis::Horizontal;
    }
}

constexpr bool isSizeAttribute(LayoutAttribute attribute)
{
    return attribute == LayoutAttribute::Width || attribute == LayoutAttribute::Height;
}

const char *attributeName(LayoutAttribute attribute);

} // namespace vantro
