#pragma once

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QWidget>

class QMouseEvent;
class QPaintEvent;
class QResizeEvent;
class QTimer;
class QVariantAnimation;
class QWheelEvent;

namespace vantro {

class LoadMoreFooter;
class RefreshHeader;

// A vertically scrolling view. Its content moves under a fixed frame: dragged with the
// mouse as a finger would drag it, or turned with the wheel; pulled past either end it
// stretches and springs back. Forms put their views into contentView(); TableView lays
// its rows out on it.
//
// Mouse presses are never accepted here, so they also travel on to the parent widgets
// (the phone hands the touches of a scroll view to its next responder as well); a tap
// that the view does not use goes on the same way.
class ScrollView : public QWidget {
    Q_OBJECT

public:
    explicit ScrollView(QWidget *parent = nullptr);
    ~ScrollView() override;

    // The widget that carries the scrolling content; its width follows the view's.
    QWidget *contentView() const;

    // The scrollable size. While none is set, the content reaches as far as the
    // content view's visible children.
    void setContentSize(const QSize &size);
    QSize contentSize() const;

    // The content's y that shows at the view's top edge; negative while pulled down.
    int contentOffset() const;
    void setContentOffset(int y, bool animated = false);
    void scrollToTop(bool animated = true);
    void scrollRectToVisible(const QRect &rectInContent, bool animated = true);
    void scrollToView(const QWidget *view, bool animated = true);   // a view inside contentView()

    int minimumContentOffset() const;
    int maximumContentOffset() const;

    QPoint mapFromContent(const QPoint &pointInContent) const;
    QPoint mapToContent(const QPoint &pointInView) const;

    bool isDragging() const;
    bool isScrollAnimating() const;

    // An invalid or transparent colour leaves the parent showing through.
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const;

    // Made by their constructors, which attach them to this view.
    RefreshHeader *refreshHeader() const;
    LoadMoreFooter *loadMoreFooter() const;

Q_SIGNALS:
    void contentOffsetChanged(int offset);

protected:
    // The height of the scrolling content, without the load-more footer.
    virtual int contentHeight() const;
    // Runs after the offset or the size changed, once the content view has moved.
    virtual void layoutContent();
    // A press at a point of this view, before anyone knows whether it is a tap or a drag.
    virtual void pressStarted(const QPoint &pos);
    // The press turned out to be a drag, or it was released.
    virtual void pressEnded();
    // The press turned into a vertical drag of the content.
    virtual void verticalDragStarted();
    // A press and release without a drag; answers whether the tap was used.
    virtual bool tapped(const QPoint &pos);
    // A drag that starts sideways; answers whether it is taken (the table's swipe).
    virtual bool horizontalDragStarted(const QPoint &pressPos);
    virtual void horizontalDragMoved(int dx);
    virtual void horizontalDragEnded(int dx);

    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

    // Re-reads the content height and moves the content, the header and the footer.
    void relayout();

private:
    friend class RefreshHeader;
    friend class LoadMoreFooter;

    enum class Track { None, Pending, Vertical, Horizontal };

    void attachRefreshHeader(RefreshHeader *header);
    void attachLoadMoreFooter(LoadMoreFooter *footer);
    void setRefreshInset(int top, bool animated);
    int footerHeight() const;
    bool isFooterFullyVisible() const;
    void applyOffset(int offset, bool byUser, bool towardEnd);
    void placeChrome();
    void finishUserScroll();
    void settle(bool animated);
    void animateTo(int target);
    void stopAnimation();
    int rubberBand(int raw) const;
    int unband(int offset) const;
    void wheelGestureEnded();

    QWidget *m_content = nullptr;
    QSize m_contentSize;
    QColor m_background;
    int m_offset = 0;
    int m_refreshInset = 0;
    QPointer<RefreshHeader> m_header;
    QPointer<LoadMoreFooter> m_footer;
    QVariantAnimation *m_animation = nullptr;

    // The press being followed.
    Track m_track = Track::None;
    QPointF m_pressGlobal;
    QPoint m_pressPos;
    int m_pressRaw = 0;
    int m_lastRaw = 0;
    bool m_footerFiredInGesture = false;

    // Wheel turns count as one gesture until the wheel rests.
    QTimer *m_wheelRest = nullptr;
    int m_wheelPull = 0;
    bool m_wheelActive = false;
};

} // namespace vantro
