#pragma once

#include <memory>

namespace vantro {

class LineOverlay;
class LineOverlayView;
class MapView;
class MarkView;
class PointMark;

// What a map view asks of the screen that shows it. Every operation has a default
// (no view, nothing done), so a listener overrides only what it needs.
class MapViewDelegate {
public:
    virtual ~MapViewDelegate();

    // Asked once when the mark is added. The map view takes the answer as its child
    // (a view dequeued from it, or a new one); nullptr shows nothing for the mark.
    virtual MarkView *viewForAnnotation(MapView *mapView, const std::shared_ptr<PointMark> &annotation);

    // Asked once when the line is added; nullptr draws nothing for it.
    virtual std::unique_ptr<LineOverlayView> viewForOverlay(MapView *mapView,
                                                            const std::shared_ptr<LineOverlay> &overlay);

    // The callout of the view's mark was tapped.
    virtual void annotationViewForBubble(MapView *mapView, MarkView *view);

    // The visible area changed; told once on the next turn of the event loop, however
    // many changes came before it.
    virtual void regionDidChangeAnimated(MapView *mapView, bool animated);
};

} // namespace vantro
