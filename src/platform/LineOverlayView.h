#pragma once

#include <QColor>

#include <memory>

namespace vantro {

class LineOverlay;

// How a map view draws one line: its colours and its width in points. A line is
// drawn with its stroke colour; it has no inside, so the fill colour is only kept.
class LineOverlayView {
public:
    explicit LineOverlayView(std::shared_ptr<LineOverlay> overlay);

    const std::shared_ptr<LineOverlay> &overlay() const { return m_overlay; }

    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &color) { m_fillColor = color; }
    QColor strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor &color) { m_strokeColor = color; }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width) { m_lineWidth = width; }

private:
    std::shared_ptr<LineOverlay> m_overlay;
    QColor m_fillColor{96, 110, 128};
    QColor m_strokeColor{96, 110, 128};
    double m_lineWidth = 2.0;
};

} // namespace vantro
