/*
 * Draws bar codes as images and lays them on a grey picture that stands for a camera frame. Both
 * code kinds go through barcodeImage(), which turns ZXing's bit matrix into one grey byte per
 * pixel.
 */
#include "support/BarcodeImages.h"

#define ZX_USE_UTF8
#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

#include <QPainter>

namespace vantro::test {

namespace {

QImage barcodeImage(ZXing::BarcodeFormat format, const QString &text, QSize size)
{
    ZXing::MultiFormatWriter writer(format);
    writer.setMargin(10);
    if (format == ZXing::BarcodeFormat::QRCode)
        writer.setEncoding(ZXing::CharacterSet::UTF8);
    // The matrix can come out larger than asked when the symbol does not fit, so the image takes
    // its size from the matrix.
    const ZXing::BitMatrix matrix = writer.encode(text.toStdString(), size.width(), size.height());
    QImage image(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < matrix.height(); ++y) {
        // Fetched for each row because Qt may pad rows, so a row's start is not simply y times the
        // width.
        uchar *row = image.scanLine(y);
        for (int x = 0; x < matrix.width(); ++x)
            row[x] = matrix.get(x, y) ? 0 : 255;
    }
    return image;
}

} // namespace

QImage qrCodeImage(const QString &text, int side)
{
    return barcodeImage(ZXing::BarcodeFormat::QRCode, text, QSize(side, side));
}

QImage code128Image(const QString &text, QSize size)
{
    return barcodeImage(ZXing::BarcodeFormat::Code128, text, size);
}

QImage cameraFrame(const std::vector<std::pair<QImage, QPoint>> &images, QSize size)
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(QColor(96, 104, 112));
    QPainter painter(&frame);
    // Drawn in list order: where images overlap, the later one covers the earlier.
    for (const auto &[image, at] : images)
        painter.drawImage(at, image);
    return frame;
}

} // namespace vantro::test
