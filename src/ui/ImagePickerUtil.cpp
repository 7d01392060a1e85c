/*
 * Takes one photo request from start to answer through a chain of asynchronous steps: the source
 * sheet when asked for, the platform's picker, the crop editor when m_canEdit is set, then
 * cutting, scaling and the callback. Each step carries the number its request was given, and an
 * answer counts only while that number still equals m_request. The screen and the block stay in
 * the members until release clears them.
 */
#include "ui/ImagePickerUtil.h"

#include "platform/Platform.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "ui/ImageCropVC.h"
#include "ui/UIImageHu.h"

#include <QWidget>

namespace vantro {

ImagePickerUtil &ImagePickerUtil::instance()
{
    static ImagePickerUtil util;    // made on first use; the language makes that thread-safe
    return util;
}

void ImagePickerUtil::pickImageWithType(int type, std::shared_ptr<ViewController> delegate, ImageBlock ok,
                                        bool forAvatarType)
{
    // Both flags outlast the request: the form without forAvatarType leaves them alone, so after a
    // pick with false a plain pick also skips the editor.
    m_canEdit = forAvatarType;
    m_needCrop = forAvatarType;
    pickImageWithType(type, std::move(delegate), std::move(ok));
}

void ImagePickerUtil::pickImageWithType(int type, std::shared_ptr<ViewController> delegate, ImageBlock ok)
{
    // With request 1 still out, a second pick makes m_request 2, and the late answer of 1 fails
    // its comparison.
    const quint64 request = ++m_request;
    m_delegate = std::move(delegate);
    m_callback = std::move(ok);
    switch (type) {
    case Camera:
        return presentPicker(ImageSource::Kind::Camera, request);
    case PhotoAlbum:
        return presentPicker(ImageSource::Kind::PhotoAlbum, request);
    case ChooseSource:
        return showActionSheet(request);
    default:
        return release(request);    // shows nothing, so nothing will answer
    }
}

void ImagePickerUtil::showActionSheet(quint64 request)
{
    if (!m_delegate)
        return release(request);
    ActionSheet::showSheet(m_delegate->view(), QString(), QStringLiteral("取消"),
                           {QStringLiteral("拍照"), QStringLiteral("相册")}, [this, request](int index) {
                               // Tested here because presentPicker does not compare the number
                               // itself.
                               if (request != m_request)
                                   return;
                               if (index == 1)
                                   presentPicker(ImageSource::Kind::Camera, request);
                               else if (index == 2)
                                   presentPicker(ImageSource::Kind::PhotoAlbum, request);
                               else
                                   release(request);
                           });
}

void ImagePickerUtil::presentPicker(ImageSource::Kind kind, quint64 request)
{
    const std::shared_ptr<ImageSource> source = Platform::get().images;
    if (!m_delegate)
        return release(request);
    QWidget *window = m_delegate->window();
    if (!window)
        window = m_delegate->view()->window();
    source->pick(
        kind, window,
        [this, request](const PickedImage &photo) {
            if (request != m_request)
                return;
            if (m_canEdit)
                showEditingView(photo, request);
            else
                finish(photo, std::nullopt, request);
        },
        [this, request] { release(request); });
}

void ImagePickerUtil::showEditingView(const PickedImage &photo, quint64 request)
{
    const QImage upright = UIImageHu::upright(photo);
    if (upright.isNull())
        return release(request);
    auto editor = std::make_shared<ImageCropVC>(upright);
    editor->onChoose = [this, photo, request](const QRect &cropRect) {
        if (request != m_request)
            return;
        // Dismissed before finish, which lets go of m_delegate.
        if (m_delegate)
            m_delegate->dismissViewController(true);
        finish(photo, cropRect, request);
    };
    editor->onCancel = [this, request] {
        if (request != m_request)
            return;
        if (m_delegate)
            m_delegate->dismissViewController(true);
        release(request);
    };
    m_delegate->presentViewController(editor, true);
}

void ImagePickerUtil::finish(const PickedImage &photo, std::optional<QRect> cropRect, quint64 request)
{
    const int limit = Window::screenWidth();
    QImage image;
    // The cut goes on as Up because its pixels are already turned; without a rect the photo keeps
    // its own orientation.
    if (m_needCrop && cropRect) {
        // The frame was drawn over the upright photo, so the cut is made there too.
        image = UIImageHu::scaleAndRotateImage({UIImageHu::upright(photo).copy(*cropRect), ImageOrientation::Up},
                                               limit);
    } else {
        image = UIImageHu::scaleAndRotateImage(photo, limit);
    }
    // Copied first because release empties m_callback. The block may also start the next pick,
    // which overwrites the member while this copy is still running. A null image ends the request
    // without calling it.
    const ImageBlock callback = m_callback;
    release(request);
    if (callback && !image.isNull())
        callback(image);
}

void ImagePickerUtil::reset()
{
    // Raising the number is what makes answers still on their way fail their comparison.
    ++m_request;
    m_delegate.reset();
    m_callback = nullptr;
    m_canEdit = true;
    m_needCrop = true;
}

void ImagePickerUtil::release(quint64 request)
{
    // A late cancel of an older picker must not clear the screen and block of the request that
    // replaced it.
    if (request != m_request)
        return;
    m_delegate.reset();
    m_callback = nullptr;
}

} // namespace vantro
