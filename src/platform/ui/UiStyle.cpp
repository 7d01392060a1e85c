/*
 * Holds one style for the whole process, made with the defaults on first use and overwritten in
 * place.
 */
#include "platform/ui/UiStyle.h"

namespace vantro {

namespace {

UiStyle &storedStyle()
{
    static UiStyle style;
    return style;
}

} // namespace

const UiStyle &UiStyle::current()
{
    return storedStyle();
}

void UiStyle::setCurrent(const UiStyle &style)
{
    storedStyle() = style;
}

} // namespace vantro
