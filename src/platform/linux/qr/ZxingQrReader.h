#pragma once

#include "platform/RecognisedCode.h"

#include <QImage>

namespace vantro {

// The QR module's reader: ZXing-cpp on one frame.
class ZxingQrReader {
public:
    // The QR codes of the whole frame (no other symbology), ordered by their top edge,
    // then their left edge. Any thread.
    static RecognisedCodes read(const QImage &frame);
};

} // namespace vantro
