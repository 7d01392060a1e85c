#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariantMap>

#include <array>
#include <functional>
#include <vector>

namespace vantro {

// The document-photo upload: form fields and photos of the driver's documents as one
// multipart POST to a path of the service, sent on the request path's kept client but
// not through its checks (no reachability test, no token, nothing logged).
//
// The body: one part per field in the fields' own (ascending name) order, then one
// "image/jpeg" part per photo named after its temporary file ("%f.jpg"), streamed from
// that file; the boundary "Boundary+%08X%08X" is new for each request. The photos'
// files live in FilePaths::temporaryDir() while the upload runs and go when it ends.
// The upload ends after 60 s of silence or, however the bytes trickle, 120 s after it
// was sent (on the platform's clock).
//
//     DocumentUpload::send(QStringLiteral("usr/addDriver.shtml"), fields, {img1, img2, img3, img4},
//                          [](const QString &error, const QVariantMap &reply) { ... });
class DocumentUpload {
public:
    // error: empty when the service answered; reply then holds the members of its JSON
    // object (none for a reply without fields). Otherwise error is the text to show and
    // nothing may have been sent (a photo that could not be written). Runs once, on the
    // main thread; at once when nothing was sent.
    using Completion = std::function<void(const QString &error, const QVariantMap &reply)>;

    struct Photo {
        QString partName;   // "licImg"
        QByteArray jpeg;
    };

    // The registration's and the vetting profile's documents, in the order of their parts:
    // driving licence, vehicle licence, identity card, compulsory traffic insurance.
    static const std::array<QString, 4> &documentParts();
    // What asks the driver for the first of them without a photo ("请选择驾驶证图片"),
    // or an empty text when each has one.
    static QString missingPhotoText(const std::array<QImage, 4> &documents);
    static constexpr double kJpegQuality = 0.6;
    static constexpr int kTransferTimeoutMs = 60000;
    static constexpr int kDeadlineMs = 2 * kTransferTimeoutMs;

    // path: the service path, after ServerBaseURL. The images are the four documents'
    // photos, encoded as JPEG at kJpegQuality.
    static void send(const QString &path, const QVariantMap &fields, const std::array<QImage, 4> &documents,
                     Completion done);
    // The same with photos encoded already, in the order given.
    static void send(const QString &path, const QVariantMap &fields, const std::vector<Photo> &photos,
                     Completion done);

    // Whether a reply accepted the upload: "success" is 1, as a number, a text that
    // begins with 1, or true.
    static bool isAccepted(const QVariantMap &reply);
    // What the driver is told when an upload ended without being accepted: the error, or
    // the reply's "message", or refused when it has none. Empty for an accepted upload.
    static QString failureText(const QString &error, const QVariantMap &reply, const QString &refused);

    // "The request timed out.": the upload's text once it waited too long.
    static QString timeoutText();
};

} // namespace vantro
