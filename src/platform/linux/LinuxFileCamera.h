#pragma once

#include "platform/Camera.h"
#include "platform/linux/QrModule.h"

#include <QImage>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

namespace vantro {

class RepeatingTimer;

// A camera whose picture is an image file, looked at every 200 ms on the platform's
// clock (and once at the start), so that the next ticket can be put there while the
// program runs. The file is decoded on a worker thread within ImageDecoder's limits,
// and again only when it has changed (another inode, size or modification time);
// meanwhile its last picture is the frame. A missing, unreadable or oversized file
// gives no frame. Its frames' codes are read by the QR module. Always authorised.
class LinuxFileCamera : public Camera {
    Q_OBJECT
public:
    using Decoder = std::function<QImage(const QString &path)>;

    static constexpr int kFrameIntervalMs = 200;

    // decoder: what decodes the file on the worker; ImageDecoder's unless a test holds it back.
    explicit LinuxFileCamera(QString path, Decoder decoder = {}, QrModule &codes = QrModule::shared());
    ~LinuxFileCamera() override;

    QString path() const { return m_path; }

    AuthorizationStatus authorizationStatus() const override { return AuthorizationStatus::Authorized; }
    std::optional<Input> defaultInput() const override;

protected:
    bool startCapture() override;
    void stopCapture() override;

private:
    // What tells one state of the file from another.
    struct FileStamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        bool operator==(const FileStamp &) const = default;
    };
    static std::optional<FileStamp> stampOf(const QString &path);

    void readFrame();
    void decoded(const FileStamp &stamp, const QImage &frame);

    QString m_path;
    Decoder m_decoder;
    std::shared_ptr<RepeatingTimer> m_timer;
    std::optional<FileStamp> m_decodedStamp;    // the file as it was when last decoded
    QImage m_frame;                             // its picture; null when it had none
    bool m_decoding = false;
    QThreadPool m_worker;                       // last: it is waited for before the rest goes
};

} // namespace vantro
