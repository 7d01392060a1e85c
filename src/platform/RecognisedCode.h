#pragma once

#include <QList>
#include <QRect>
#include <QString>

namespace vantro {

// One QR code recognised in a camera frame: its decoded text and where it lies, in
// the frame's pixels.
struct RecognisedCode {
    QString text;
    QRect bounds;
};

using RecognisedCodes = QList<RecognisedCode>;

} // namespace vantro
