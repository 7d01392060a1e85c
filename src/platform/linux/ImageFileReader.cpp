/*
 * Loads an image from a file or from bytes in memory, keeping the stored pixels and their
 * orientation apart. Both entry points set up a QImageReader and share readFrom, which logs a
 * failed read and answers nothing.
 */
#include "platform/linux/ImageFileReader.h"

#include "platform/Console.h"

#include <QBuffer>
#include <QImageReader>

namespace vantro {

// A bitmap that needs a quarter turn clockwise to stand upright reports TransformationRotate90 and
// gives Right; one that needs no change falls to the default, Up.
static ImageOrientation orientationOf(QImageIOHandler::Transformations transformation)
{
    // What Qt would do to show the bitmap upright, read back as the orientation.
    switch (int(transformation)) {
    case QImageIOHandler::TransformationMirror:
        return ImageOrientation::UpMirrored;
    case QImageIOHandler::TransformationFlip:
        return ImageOrientation::DownMirrored;
    case QImageIOHandler::TransformationRotate180:
        return ImageOrientation::Down;
    case QImageIOHandler::TransformationRotate90:
        return ImageOrientation::Right;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return ImageOrientation::RightMirrored;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return ImageOrientation::LeftMirrored;
    case QImageIOHandler::TransformationRotate270:
        return ImageOrientation::Left;
    default:
        return ImageOrientation::Up;
    }
}

static std::optional<PickedImage> readFrom(QImageReader &reader, const QString &name)
{
    // If Qt turned the pixels here, anyone applying the orientation as well would turn them twice.
    reader.setAutoTransform(false);     // the bitmap as stored; the orientation travels beside it
    PickedImage picked;
    picked.bitmap = reader.read();
    if (picked.bitmap.isNull()) {
        consoleNote(QStringLiteral("cannot read the image %1: %2").arg(name, reader.errorString()));
        return std::nullopt;
    }
    picked.orientation = orientationOf(reader.transformation());
    return picked;
}

std::optional<PickedImage> ImageFileReader::readFile(const QString &path)
{
    QImageReader reader(path);
    return readFrom(reader, path);
}

std::optional<PickedImage> ImageFileReader::readData(const QByteArray &data)
{
    // The reader does not own its device, so the buffer is declared first and outlives it.
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // There is no path to name, so "data" stands in the log line of a failed read.
    return readFrom(reader, QStringLiteral("data"));
}

} // namespace vantro
