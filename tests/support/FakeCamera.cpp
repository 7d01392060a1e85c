/*
 * Puts a gate in front of the QR reader so that a test can stall decoding. The decode function
 * given to the base camera waits at the gate, then reads the frame. Holding and releasing flip one
 * flag under the gate's mutex, and release wakes the waiting worker.
 */
#include "support/FakeCamera.h"

#include "platform/linux/QrModule.h"

#include <condition_variable>
#include <mutex>
#include <utility>

namespace vantro::test {

struct FakeCamera::Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool held = false;
};

FakeCamera::FakeCamera()
    : FakeCamera(std::make_shared<Gate>())
{
}

// The lambda copies the pointer first, as the base is initialised before m_gate takes it over.
FakeCamera::FakeCamera(std::shared_ptr<Gate> gate)
    : Camera([gate](const QImage &frame) {
        {
            std::unique_lock lock(gate->mutex);
            gate->opened.wait(lock, [&] { return !gate->held; });
        }
        return QrModule::shared().read(frame);
    })
    , m_gate(std::move(gate))
{
}

FakeCamera::~FakeCamera()
{
    releaseDecoding();   // the decoder waits for its worker
}

void FakeCamera::report(const RecognisedCodes &codes)
{
    if (isRunning())
        Q_EMIT codesRecognised(codes);
}

void FakeCamera::holdDecoding()
{
    std::lock_guard lock(m_gate->mutex);
    m_gate->held = true;
}

void FakeCamera::releaseDecoding()
{
    {
        std::lock_guard lock(m_gate->mutex);
        m_gate->held = false;
    }
    m_gate->opened.notify_all();
}

bool FakeCamera::startCapture()
{
    ++starts;
    return true;
}

void FakeCamera::stopCapture()
{
    ++stops;
}

} // namespace vantro::test
