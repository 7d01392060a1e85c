#pragma once

#include "platform/RecognisedCode.h"

#include <QImage>
#include <QObject>
#include <QThreadPool>

#include <functional>

namespace vantro {

// Reads the QR codes of camera frames on a worker thread, one frame at a time: a frame
// handed over while another is read is dropped, as a camera drops late frames. Made,
// fed and destroyed on the main thread; destruction waits for the frame being read.
class QrDecoder : public QObject {
    Q_OBJECT
public:
    using Reader = std::function<RecognisedCodes(const QImage &frame)>;

    // reader: what reads one frame on the worker (the platform's QR reader, or a test's).
    explicit QrDecoder(Reader reader, QObject *parent = nullptr);
    ~QrDecoder() override;

    // Starts reading the frame; false, and the frame dropped, while another is read.
    bool decode(const QImage &frame);
    bool isBusy() const { return m_busy; }

Q_SIGNALS:
    // For every frame read, also for one without a code; on the main thread.
    void decoded(const vantro::RecognisedCodes &codes);

private:
    Reader m_reader;
    QThreadPool m_worker;
    bool m_busy = false;
};

} // namespace vantro
