/*
 * Lets the user pick a picture through a camera dialog or a file dialog and reports it through one
 * of two callbacks. pick() chooses the dialog and returns while it is still open; the answer comes
 * later from the dialog's finished signal. Both paths settle a shared PickOutcome, so accepting,
 * cancelling and failing to get a picture all end in a single report.
 */
#include "platform/linux/LinuxImageSource.h"

#include "platform/linux/ImageFileReader.h"
#include "platform/linux/LinuxCameraDialog.h"
#include "platform/linux/MediaModule.h"

#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>

#include <memory>

namespace vantro {

// Runs exactly one of the two, at most once, whatever the dialog reports.
struct PickOutcome {
    ImageSource::Picked picked;
    ImageSource::Cancelled cancelled;
    bool done = false;

    void pick(const PickedImage &image)
    {
        // The flag is set before the callback runs, so a callback that leads back here finds the
        // outcome already settled.
        if (std::exchange(done, true))
            return;
        if (picked)
            picked(image);
    }
    void cancel()
    {
        if (std::exchange(done, true))
            return;
        if (cancelled)
            cancelled();
    }
};

void LinuxImageSource::pick(Kind kind, QWidget *window, Picked picked, Cancelled cancelled)
{
    // The camera is looked for on a camera request alone, so an album request does not touch the
    // media module here.
    if (kind == Kind::Camera && LinuxCameraDialog::hasCamera(MediaModule::shared()))
        takePhoto(window, std::move(picked), std::move(cancelled));
    else
        pickFile(window, std::move(picked), std::move(cancelled));
}

static QString imageFilter()
{
    QStringList patterns;
    // With the formats "jpg" and "png" the filter reads "图片 (*.jpg *.png)".
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.%1").arg(QString::fromLatin1(format));
    return QStringLiteral("图片 (%1)").arg(patterns.join(QLatin1Char(' ')));
}

void LinuxImageSource::pickFile(QWidget *window, Picked picked, Cancelled cancelled)
{
    // The connection below holds this object, which keeps the callbacks alive after this function
    // has returned.
    auto outcome = std::make_shared<PickOutcome>(PickOutcome{std::move(picked), std::move(cancelled)});
    auto *dialog = new QFileDialog(window, QStringLiteral("相册"),
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), imageFilter());
    dialog->setObjectName(QStringLiteral("ImageFileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [outcome, dialog](int result) {
        const QString path = dialog->selectedFiles().value(0);
        std::optional<PickedImage> image;
        // A cancelled dialog may still name a selected file, so the result is checked as well as
        // the path.
        if (result == QDialog::Accepted && !path.isEmpty())
            image = ImageFileReader::readFile(path);
        if (image)
            outcome->pick(*image);
        else
            outcome->cancel();      // also a file that is no picture we can read
    });
    dialog->open();
}

void LinuxImageSource::takePhoto(QWidget *window, Picked picked, Cancelled cancelled)
{
    auto outcome = std::make_shared<PickOutcome>(PickOutcome{std::move(picked), std::move(cancelled)});
    auto *dialog = new LinuxCameraDialog(MediaModule::shared(), window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, dialog, [outcome, dialog](int result) {
        if (result == QDialog::Accepted && !dialog->photo().isNull())
            outcome->pick({dialog->photo(), ImageOrientation::Up});
        else
            outcome->cancel();
    });
    dialog->open();
}

} // namespace vantro
