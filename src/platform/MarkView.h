#pragma once

#include <QPixmap>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <memory>

namespace vantro {

class PointMark;

// The view that a map view shows for one mark: an image (the view takes the image's
// size), placed with its centre on the mark's position moved by the centre offset.
// Subclasses add their own subviews and give themselves a size. A tap shows the
// mark's title in a callout when canShowCallout is set. A view released by its map
// view waits under its reuse identifier to be dequeued for another mark.
class MarkView : public QWidget {
    Q_OBJECT

public:
    // The object name is the reuse identifier.
    explicit MarkView(std::shared_ptr<PointMark> annotation, const QString &reuseIdentifier = {},
                      QWidget *parent = nullptr);
    ~MarkView() override;

    const std::shared_ptr<PointMark> &annotation() const { return m_annotation; }
    void setAnnotation(std::shared_ptr<PointMark> annotation);

    QString reuseIdentifier() const { return m_reuseIdentifier; }

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image);     // resizes the view to the image (points)

    // Points from the mark's position to the view's centre; y grows downward, so
    // (0, -height / 2) stands the view's lower edge on the position.
    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF &offset);

    // While its mark's position is inside the map view, the view is moved as little as
    // needed to lie wholly inside the map too (as far as it fits); off by default.
    bool staysInsideMap() const { return m_staysInsideMap; }
    void setStaysInsideMap(bool stays);

    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool can) { m_canShowCallout = can; }

    // Draw again (after the image or the subviews changed).
    void setNeedsDisplay() { update(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeAgain();

    std::shared_ptr<PointMark> m_annotation;
    QString m_reuseIdentifier;
    QPixmap m_image;
    QPointF m_centerOffset;
    bool m_canShowCallout = false;
    bool m_staysInsideMap = false;
};

} // namespace vantro
