/*
 * Shares ownership of its line, keeping it alive while drawn.
 */
#include "platform/LineOverlayView.h"

#include "platform/LineOverlay.h"

namespace vantro {

LineOverlayView::LineOverlayView(std::shared_ptr<LineOverlay> overlay) : m_overlay(std::move(overlay)) {}

} // namespace vantro
