#pragma once

#include "platform/ImageSource.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vantro {

// Decodes an image file into its bitmap as stored and the orientation its EXIF data
// gives (upright when it has none).
class ImageFileReader {
public:
    static std::optional<PickedImage> readFile(const QString &path);
    static std::optional<PickedImage> readData(const QByteArray &data);
};

} // namespace vantro
