#include "platform/QrDecoder.h"

#include <utility>

namespace vantro {

QrDecoder::QrDecoder(Reader reader, QObject *parent)
    : QObject(parent)
    , m_reader(std::move(reader))
{
    m_worker.setMaxThreadCount(1);
}

QrDecoder::~QrDecoder()
{
    // The worker reaches this object when it ends; its queued report dies with it.
    m_worker.waitForDone();
}

bool QrDecoder::decode(const QImage &frame)
{
    if (m_busy)
        return false;
    m_busy = true;
    m_worker.start([this, frame, reader = m_reader] {
        RecognisedCodes codes = reader(frame);
        QMetaObject::invokeMethod(
            this,
            [this, codes = std::move(codes)] {
                // Cleared before the signal, so that a slot may call decode again at once. The
                // flag is touched only on the main thread and needs no lock.
                m_busy = false;
                Q_EMIT decoded(codes);
            },
            Qt::QueuedConnection);
    });
    return true;
}

} // namespace vantro
