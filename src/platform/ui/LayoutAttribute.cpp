/*
 * Maps each layout attribute to the fixed text that constraint descriptions print.
 */
#include "platform/ui/LayoutAttribute.h"

namespace vantro {

const char *attributeName(LayoutAttribute attribute)
{
    switch (attribute) {
    case LayoutAttribute::Left: return "left";
    case LayoutAttribute::Right: return "right";
    case LayoutAttribute::Top: return "top";
    case LayoutAttribute::Bottom: return "bottom";
    case LayoutAttribute::Leading: return "leading";
    case LayoutAttribute::Trailing: return "trailing";
    case LayoutAttribute::CentreX: return "centreX";
    case LayoutAttribute::CentreY: return "centreY";
    case LayoutAttribute::Width: return "width";
    case LayoutAttribute::Height: return "height";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

} // namespace vantro
