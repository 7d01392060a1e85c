#pragma once

#include <QImage>

#include <functional>

class QWidget;

namespace vantro {

// How a stored bitmap has to be turned to show upright (the eight orientations of
// camera files, in the order of the phone's image class).
enum class ImageOrientation : int {
    Up = 0,             // as stored
    Down,               // turned by half a turn
    Left,               // to be turned a quarter counter-clockwise
    Right,              // to be turned a quarter clockwise
    UpMirrored,         // mirrored left to right
    DownMirrored,       // mirrored top to bottom
    LeftMirrored,       // mirrored, then turned a quarter counter-clockwise
    RightMirrored,      // mirrored, then turned a quarter clockwise
};

// A photo as the camera or the album hands it over: the bitmap as stored and how it shows upright.
struct PickedImage {
    QImage bitmap;
    ImageOrientation orientation = ImageOrientation::Up;
};

// The camera and the photo album. Main thread only.
class ImageSource {
public:
    enum class Kind { Camera, PhotoAlbum };

    using Picked = std::function<void(const PickedImage &image)>;
    using Cancelled = std::function<void()>;

    virtual ~ImageSource() = default;

    // Lets the driver take or choose one photo, above the given window. Exactly one
    // of the callbacks runs, later, on the main thread.
    virtual void pick(Kind kind, QWidget *window, Picked picked, Cancelled cancelled) = 0;
};

} // namespace vantro
