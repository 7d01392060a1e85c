#pragma once

#include "platform/ImageSource.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>

namespace vantro {

class ViewController;

// The one photo picker that screens share: camera or album (or the driver's choice of
// the two), an optional editing view, and an image that comes back upright and no wider
// than the screen. Main thread only.
class ImagePickerUtil {
public:
    enum PickType : int { Camera = 0, PhotoAlbum = 1, ChooseSource = 2 };
    using ImageBlock = std::function<void(const QImage &image)>;

    static ImagePickerUtil &instance();

    // Sets canEdit and needCrop both to forAvatarType, then picks as the form below.
    void pickImageWithType(int type, std::shared_ptr<ViewController> delegate, ImageBlock ok, bool forAvatarType);
    // Shows the picker of the type over delegate; ok receives the image unless the driver
    // cancels. A type other than the three shows nothing.
    void pickImageWithType(int type, std::shared_ptr<ViewController> delegate, ImageBlock ok);

    // Drops the request under way (its screen and its block; its answers are dropped) and
    // sets canEdit and needCrop back to true. For tests that must leave nothing behind.
    void reset();

    bool canEdit() const { return m_canEdit; }      // the editing view follows the photo
    bool needCrop() const { return m_needCrop; }    // the framed part, not the whole photo

private:
    ImagePickerUtil() = default;

    void showActionSheet(quint64 request);
    void presentPicker(ImageSource::Kind kind, quint64 request);
    void showEditingView(const PickedImage &photo, quint64 request);
    void finish(const PickedImage &photo, std::optional<QRect> cropRect, quint64 request);
    void release(quint64 request);

    // The presenting screen is held strongly while its request runs; a later request
    // replaces it, and answers of an earlier one are dropped.
    std::shared_ptr<ViewController> m_delegate;
    ImageBlock m_callback;
    quint64 m_request = 0;
    bool m_canEdit = true;
    bool m_needCrop = true;
};

} // namespace vantro
