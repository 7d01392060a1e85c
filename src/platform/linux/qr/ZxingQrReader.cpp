/*
 * Finds the QR codes in an image with ZXing and returns each one's text and bounding box, ordered
 * from top to bottom. It keeps no state between calls, and a null image gives an empty list.
 */
#include "platform/linux/qr/ZxingQrReader.h"

#include "platform/linux/QrModule.h"

#define ZX_USE_UTF8
#include <ZXing/BarcodeFormat.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>

#include <QPolygon>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace vantro {

RecognisedCodes ZxingQrReader::read(const QImage &frame)
{
    if (frame.isNull())
        return {};
    // ZXing reads a camera's 32-bit frames as they are: no grey copy of a megabyte a frame.
    const bool grey = frame.format() == QImage::Format_Grayscale8;
    // The view below only borrows the pixel memory, so this image must live until the reading is
    // done.
    const QImage pixels = grey || frame.format() == QImage::Format_RGB32 || frame.format() == QImage::Format_ARGB32
            || frame.format() == QImage::Format_ARGB32_Premultiplied
        ? frame
        : frame.convertToFormat(QImage::Format_RGB32);
    // A 32-bit Qt pixel lies in little-endian memory as blue, green, red, then the fourth byte,
    // hence BGRX. The line length is passed because Qt pads lines to 4 bytes: a grey image 10 wide
    // takes 12 per line.
    const ZXing::ImageView view(pixels.constBits(), pixels.width(), pixels.height(),
                                grey ? ZXing::ImageFormat::Lum : ZXing::ImageFormat::BGRX, int(pixels.bytesPerLine()));
    const ZXing::Results results = ZXing::ReadBarcodes(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));

    RecognisedCodes codes;
    for (const ZXing::Result &result : results) {
        if (!result.isValid() || result.format() != ZXing::BarcodeFormat::QRCode)
            continue;
        QPolygon corners;
        for (const ZXing::PointI &point : result.position())
            corners << QPoint(point.x, point.y);
        codes.append({QString::fromStdString(result.text()), corners.boundingRect()});
    }
    // Codes at (left, top) of (5, 20), (50, 10) and (5, 10) come out as (5, 10), (50, 10), (5,
    // 20); those with equal corners keep ZXing's order.
    std::stable_sort(codes.begin(), codes.end(), [](const RecognisedCode &a, const RecognisedCode &b) {
        return std::pair(a.bounds.top(), a.bounds.left()) < std::pair(b.bounds.top(), b.bounds.left());
    });
    return codes;
}

} // namespace vantro

extern "C" __attribute__((visibility("default"))) vantro::RecognisedCodes vantro_qr_read(const QImage &frame)
{
    return vantro::ZxingQrReader::read(frame);
}

// The entry has the type the platform resolves it as.
static_assert(std::is_same_v<decltype(&vantro_qr_read), vantro::QrReaderEntry>);
