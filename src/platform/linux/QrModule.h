#pragma once

#include "platform/QrDecoder.h"
#include "platform/RecognisedCode.h"
#include "platform/linux/LoadableModule.h"

#include <QImage>
#include <QStringList>

namespace vantro {

// The QR module (ZXing), loaded the first time a frame is read, so that the reader's
// library costs nothing until the ticket scanner runs.
class QrModule {
public:
    static constexpr char kFileName[] = "libvantro_qr.so";

    // The program's module, from the usual places.
    static QrModule &shared();

    explicit QrModule(QStringList candidates);

    // The QR codes of the whole frame (no other symbology), ordered by their top edge,
    // then their left edge; none when the module cannot be loaded (said once on the
    // console). Any thread.
    RecognisedCodes read(const QImage &frame);
    // read(), as a camera's reader; the module must outlive it.
    QrDecoder::Reader reader();

private:
    LoadableModule m_module;
};

// The name of the module's one exported function, which reads one frame.
inline constexpr char kQrReaderEntry[] = "vantro_qr_read";
using QrReaderEntry = RecognisedCodes (*)(const QImage &frame);

} // namespace vantro
