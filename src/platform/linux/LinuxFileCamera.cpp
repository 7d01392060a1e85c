#include "platform/linux/LinuxFileCamera.h"

#include "platform/Clock.h"
#include "platform/ImageDecoder.h"
#include "platform/Platform.h"

#include <QFile>

#include <sys/stat.h>

#include <utility>

namespace vantro {

LinuxFileCamera::LinuxFileCamera(QString path, Decoder decoder, QrModule &codes)
    : Camera(codes.reader())
    , m_path(std::move(path))
    , m_decoder(decoder ? std::move(decoder) : Decoder(&ImageDecoder::decodeFile))
{
    m_worker.setMaxThreadCount(1);
}

LinuxFileCamera::~LinuxFileCamera()
{
    stop();
    // The worker reaches this object when it ends; its queued report dies with it.
    m_worker.waitForDone();
}

std::optional<Camera::Input> LinuxFileCamera::defaultInput() const
{
    return Input{QStringLiteral("file:") + m_path, m_path};
}

bool LinuxFileCamera::startCapture()
{
    m_timer = Platform::get().clock->repeating(kFrameIntervalMs, this, [this] { readFrame(); });
    readFrame();
    return true;
}

void LinuxFileCamera::stopCapture()
{
    if (m_timer)
        m_timer->stop();
    m_timer.reset();
}

std::optional<LinuxFileCamera::FileStamp> LinuxFileCamera::stampOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return FileStamp{quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
                     qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

void LinuxFileCamera::readFrame()
{
    const std::optional<FileStamp> stamp = stampOf(m_path);
    if (stamp && stamp == m_decodedStamp) {
        if (!m_frame.isNull())
            captured(m_frame);
        return;
    }
    m_frame = QImage();     // of the file as it was
    m_decodedStamp.reset();
    // A change seen while a decode runs is looked at when that decode ends.
    if (!stamp || m_decoding)
        return;
    m_decoding = true;
    m_worker.start([this, path = m_path, decoder = m_decoder, stamp = *stamp] {
        QImage frame = decoder(path);
        QMetaObject::invokeMethod(
            this, [this, stamp, frame = std::move(frame)] { decoded(stamp, frame); }, Qt::QueuedConnection);
    });
}

void LinuxFileCamera::decoded(const FileStamp &stamp, const QImage &frame)
{
    m_decoding = false;
    m_decodedStamp = stamp;
    m_frame = frame;
    if (!isRunning())
        return;
    if (stampOf(m_path) != stamp)
        return readFrame();     // changed while it was decoded: the newer file at once
    if (!frame.isNull())
        captured(frame);
}

} // namespace vantro
