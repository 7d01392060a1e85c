/*
 * Lays a crop view above a bar with cancel and choose buttons on a black background, and reports
 * the outcome through two callbacks. viewDidLoad pulls each child from a getter that creates it on
 * first use, with the controller's view as parent. The controller does not close itself: whoever
 * sets the callbacks dismisses it.
 */
#include "ui/ImageCropVC.h"

#include "platform/ui/Fonts.h"
#include "ui/ImageCropView.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantro {

ImageCropVC::ImageCropVC(QImage photo) : m_photo(std::move(photo)) {}

void ImageCropVC::viewDidLoad()
{
    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, Qt::black);
    view()->setPalette(palette);

    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch of 1 gives the crop view the height the bar leaves.
    layout->addWidget(cropView(), 1);
    auto *bar = new QHBoxLayout;
    layout->addLayout(bar);
    bar->setContentsMargins(15, 12, 15, 20);
    bar->addWidget(btnCancel());
    bar->addStretch();
    bar->addWidget(btnChoose());
}

void ImageCropVC::btnChooseOnClicked()
{
    // The rectangle is read at the tap, after the moves and zooms; without a handler the tap does
    // nothing.
    if (onChoose)
        onChoose(cropView()->cropRect());
}

void ImageCropVC::btnCancelOnClicked()
{
    if (onCancel)
        onCancel();
}

ImageCropView *ImageCropVC::cropView()
{
    if (!m_cropView)
        m_cropView = new ImageCropView(m_photo, view());
    return m_cropView;
}

static QPushButton *barButton(const QString &title, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Fonts::pixels(18));
    button->setStyleSheet(QStringLiteral("QPushButton { color: white; border: none; padding: 6px; }"));
    return button;
}

QPushButton *ImageCropVC::btnCancel()
{
    if (!m_btnCancel) {
        m_btnCancel = barButton(QStringLiteral("取消"), QStringLiteral("btnCancel"), view());
        // Connected inside the creation branch, so repeated calls of the getter do not connect the
        // click twice.
        connect(m_btnCancel, &QPushButton::clicked, this, &ImageCropVC::btnCancelOnClicked);
    }
    return m_btnCancel;
}

QPushButton *ImageCropVC::btnChoose()
{
    if (!m_btnChoose) {
        m_btnChoose = barButton(QStringLiteral("选取"), QStringLiteral("btnChoose"), view());
        connect(m_btnChoose, &QPushButton::clicked, this, &ImageCropVC::btnChooseOnClicked);
    }
    return m_btnChoose;
}

} // namespace vantro
