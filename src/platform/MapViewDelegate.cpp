/*
 * Gives the answers a listener inherits when it overrides nothing: both view requests yield null
 * and both notices do nothing.
 */
#include "platform/MapViewDelegate.h"

#include "platform/LineOverlayView.h"

namespace vantro {

MapViewDelegate::~MapViewDelegate() = default;

MarkView *MapViewDelegate::viewForAnnotation(MapView *, const std::shared_ptr<PointMark> &)
{
    return nullptr;
}

std::unique_ptr<LineOverlayView> MapViewDelegate::viewForOverlay(MapView *, const std::shared_ptr<LineOverlay> &)
{
    // The null converts to an empty unique_ptr, so nothing is allocated.
    return nullptr;
}

void MapViewDelegate::annotationViewForBubble(MapView *, MarkView *) {}

void MapViewDelegate::regionDidChangeAnimated(MapView *, bool) {}

} // namespace vantro
