#pragma once

#include <QList>
#include <QMargins>
#include <QPixmap>
#include <QWidget>

#include <memory>

namespace vantro {

class RepeatingTimer;

// A view that shows one image, or cycles through animation frames. Its natural size
// (what the constraint layout takes when the constraints leave the size open) is
// the image's size in points; an empty image has none (zero).
class ImageView : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("vantro.intrinsicSize", "sizeHint")

public:
    enum class ContentMode {
        ScaleToFill,     // stretched to the view
        ScaleAspectFit,  // whole image, centred
        ScaleAspectFill, // fills the view, cut at the sides, centred
        Centre,          // unscaled, centred
    };

    explicit ImageView(QWidget *parent = nullptr);
    explicit ImageView(const QPixmap &image, QWidget *parent = nullptr);
    ~ImageView() override;

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image);

    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode);

    // A stretchable image: the caps (in points) keep their size and only the middle
    // stretches when the image fills the view (ScaleToFill). None by default.
    QMargins capInsets() const { return m_capInsets; }
    void setCapInsets(const QMargins &insets);

    // Frame animation: all frames once per duration, repeated (0 repeats: for ever).
    QList<QPixmap> animationImages() const { return m_frames; }
    void setAnimationImages(const QList<QPixmap> &frames);
    qreal animationDuration() const { return m_duration; }
    void setAnimationDuration(qreal seconds);
    int animationRepeatCount() const { return m_repeatCount; }
    void setAnimationRepeatCount(int count);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_timer != nullptr; }
    // The picture on display: the current frame while animating, else the image.
    QPixmap displayedImage() const;

    // Resizes the view to its image.
    void sizeToFit();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void advanceFrame();

    QPixmap m_image;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    QMargins m_capInsets;
    QList<QPixmap> m_frames;
    qreal m_duration = 0;
    int m_repeatCount = 0;
    int m_frame = 0;
    int m_shown = 0;
    std::shared_ptr<RepeatingTimer> m_timer;
};

} // namespace vantro
