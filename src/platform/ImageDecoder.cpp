#include "platform/ImageDecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace vantro {

namespace {

// Qt keeps the allocation limit for the whole process; photos the user picks keep
// Qt's own, so ours holds only while a downloaded picture is decoded.
class AllocationLimit {
public:
    explicit AllocationLimit(int mib) : m_previous(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(mib);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_previous); }
    AllocationLimit(const AllocationLimit &) = delete;
    AllocationLimit &operator=(const AllocationLimit &) = delete;

private:
    int m_previous;
};

} // namespace

QImage ImageDecoder::decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The header gives the size before any pixel is unpacked.
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaximumPixels)
        return QImage();
    const AllocationLimit limit(kAllocationLimitMiB);
    return reader.read();
}

} // namespace vantro
