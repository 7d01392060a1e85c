/*
 * Hands a frame to the function the module exports, or gives an empty result without it. reader()
 * only wraps read() in a closure, so the library loads at the first frame, not when the closure is
 * made.
 */
#include "platform/linux/QrModule.h"

#include <utility>

namespace vantro {

QrModule &QrModule::shared()
{
    static QrModule module(LoadableModule::usualPlaces(QLatin1String(kFileName)));
    return module;
}

QrModule::QrModule(QStringList candidates)
    : m_module(std::move(candidates), kQrReaderEntry,
               QStringLiteral("the ticket scanner reads no codes: the QR module could not be loaded:"))
{
}

RecognisedCodes QrModule::read(const QImage &frame)
{
    const auto entry = reinterpret_cast<QrReaderEntry>(m_module.entry());
    return entry ? entry(frame) : RecognisedCodes{};
}

QrDecoder::Reader QrModule::reader()
{
    return [this](const QImage &frame) { return read(frame); };
}

} // namespace vantro
