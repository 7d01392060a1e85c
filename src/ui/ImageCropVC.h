#pragma once

#include "platform/ui/ViewController.h"

#include <QImage>
#include <QRect>

#include <functional>

class QPushButton;

namespace vantro {

class ImageCropView;

// The editing view after a photo was taken or chosen: the driver moves and scales the
// photo inside the square crop frame, then takes the framed part or cancels.
class ImageCropVC : public ViewController {
    Q_OBJECT
    VANTRO_VIEW_CONTROLLER(ImageCropVC)
public:
    explicit ImageCropVC(QImage photo);     // upright

    std::function<void(const QRect &cropRect)> onChoose;   // the framed part, in the photo's pixels
    std::function<void()> onCancel;

protected:
    void viewDidLoad() override;

private:
    void btnChooseOnClicked();
    void btnCancelOnClicked();

    ImageCropView *cropView();
    QPushButton *btnCancel();
    QPushButton *btnChoose();

    QImage m_photo;
    ImageCropView *m_cropView = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnChoose = nullptr;
};

} // namespace vantro
