/*
 * Sends a form with JPEG photos as one multipart POST and reads the service's JSON answer. The
 * image overload of send() encodes the photos and passes them to the other, which writes each to a
 * temporary file, builds the body and posts it. A shared UploadState keeps the files and the
 * callback until the upload ends. Finish, oversized reply and deadline all lead to complete(),
 * which calls back once with an error or the reply's fields; failureText() turns those into a
 * message, empty for success.
 */
#include "account/DocumentUpload.h"

#include "account/DocumentPhotoFile.h"
#include "net/HttpUtil.h"
#include "platform/AppSettings.h"
#include "platform/Clock.h"
#include "platform/FilePaths.h"
#include "platform/FormEncoding.h"
#include "platform/NumberText.h"
#include "platform/Platform.h"
#include "ui/UIImageHu.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QUrl>

#include <memory>

namespace vantro {

namespace {

// What one upload keeps until it ends: its photos' files, and why it was cut short.
struct UploadState {
    // Each entry removes its file from disk when destroyed, so the list must last as long as Qt
    // reads the photos.
    std::vector<std::unique_ptr<DocumentPhotoFile>> files;
    DocumentUpload::Completion done;
    // Set by the first complete(), so that a second one does nothing and done runs once.
    bool ended = false;
    // Set with tooLarge before an abort: the reply itself only says that it was cancelled, not
    // why.
    bool timedOut = false;
    bool tooLarge = false;
};

QByteArray newBoundary()
{
    QRandomGenerator *random = QRandomGenerator::global();
    // Each number is padded to eight digits, 1a2b becoming 00001A2B, so the boundary is always 9 +
    // 16 = 25 characters long.
    return QByteArray("Boundary+") + QByteArray::number(random->generate(), 16).rightJustified(8, '0').toUpper()
           + QByteArray::number(random->generate(), 16).rightJustified(8, '0').toUpper();
}

// Expects the bare type in lower case, without parameters; readReply prepares it so.
bool isJsonType(const QByteArray &mediaType)
{
    return mediaType == "application/json" || mediaType == "text/json" || mediaType == "text/javascript";
}

// The reply read as the service's answer: status first, then the content type, then
// the JSON text. Fills error or reply.
void readReply(QNetworkReply *reply, const UploadState &state, qint64 maxBytes, QString &error, QVariantMap &fields)
{
    // Our own reasons come first: after an abort the reply reports a cancelled operation, and a
    // reply that was too large would otherwise be taken for a timeout.
    if (state.timedOut) {
        error = DocumentUpload::timeoutText();
        return;
    }
    if (state.tooLarge) {
        error = QStringLiteral("Reply larger than %1 bytes").arg(maxBytes);
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Zero means that no status arrived, which the network errors below explain. A 404 stops here
    // and reads "Request failed: Not Found (404)".
    if (status != 0 && (status < 200 || status > 299)) {
        const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        error = QStringLiteral("Request failed: %1 (%2)").arg(reason).arg(status);
        return;
    }
    if (reply->error() == QNetworkReply::OperationCanceledError) {
        error = DocumentUpload::timeoutText();     // the transfer timeout: a minute of silence
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        error = reply->errorString();
        return;
    }
    const QByteArray body = reply->readAll();
    if (body.size() > maxBytes) {
        error = QStringLiteral("Reply larger than %1 bytes").arg(maxBytes);
        return;
    }
    if (!body.isEmpty()) {
        const QByteArray type = reply->rawHeader("Content-Type");
        // "Application/JSON; charset=UTF-8" becomes "application/json". Without the header the
        // type is empty and is refused like text/html.
        const QByteArray mediaType = type.split(';').first().trimmed().toLower();
        if (!isJsonType(mediaType)) {
            error = QStringLiteral("Request failed: unacceptable content-type: %1").arg(QString::fromLatin1(mediaType));
            return;
        }
    }
    if (body.isEmpty() || body == " ")
        return;     // a reply without fields
    QJsonParseError parse{};
    const QJsonDocument json = QJsonDocument::fromJson(body, &parse);
    if (parse.error != QJsonParseError::NoError) {
        error = parse.errorString();
        return;
    }
    if (json.isObject())
        fields = json.object().toVariantMap();
    // A list counts as a reply without fields.
}

void complete(QNetworkReply *reply, const std::shared_ptr<UploadState> &state, qint64 maxBytes)
{
    if (state->ended)
        return;
    state->ended = true;
    // Drops the handlers, and with them their hold on the state. The reply is deleted later
    // because this may run inside one of its own signals.
    QObject::disconnect(reply, nullptr, reply, nullptr);
    reply->deleteLater();
    QString error;
    QVariantMap fields;
    readReply(reply, *state, maxBytes, error, fields);
    state->files.clear();   // the photos go as the upload ends
    const DocumentUpload::Completion done = std::move(state->done);
    done(error, fields);
}

} // namespace

// The form names of the photos, by document number; the texts in missingPhotoText() and the slots
// of the screen follow the same order.
const std::array<QString, 4> &DocumentUpload::documentParts()
{
    static const std::array<QString, 4> parts = {QStringLiteral("licImg"), QStringLiteral("carImg"),
                                                 QStringLiteral("idImg"), QStringLiteral("insureImg")};
    return parts;
}

QString DocumentUpload::missingPhotoText(const std::array<QImage, 4> &documents)
{
    static const char *const texts[4] = {"请选择驾驶证图片", "请选择行车证图片", "请选择身份证图片", "请选择交强险图片"};
    // Stops at the first gap: with photos 0 and 2 chosen, the text for 1 is returned. Empty means
    // that all four are there.
    for (std::size_t i = 0; i < documents.size(); ++i) {
        if (documents[i].isNull())
            return QString::fromUtf8(texts[i]);
    }
    return QString();
}

QString DocumentUpload::timeoutText()
{
    return QStringLiteral("The request timed out.");
}

// Takes true, 1 or "1" for success. A missing or null value counts as a refusal, so an empty reply
// is never taken for an accepted one.
bool DocumentUpload::isAccepted(const QVariantMap &reply)
{
    const QVariant success = reply.value(QStringLiteral("success"));
    if (success.typeId() == QMetaType::Bool)
        return success.toBool();
    if (success.typeId() == QMetaType::QString)
        return leadingInteger(success.toString()) == 1;
    return success.isValid() && !success.isNull() && success.toLongLong() == 1;
}

// An empty result means success. A transport error goes before the service's message, and refused
// is used when the service gives none.
QString DocumentUpload::failureText(const QString &error, const QVariantMap &reply, const QString &refused)
{
    if (!error.isEmpty())
        return error;
    if (isAccepted(reply))
        return QString();
    const QString message = reply.value(QStringLiteral("message")).toString();
    return message.isEmpty() ? refused : message;
}

void DocumentUpload::send(const QString &path, const QVariantMap &fields, const std::array<QImage, 4> &documents,
                          Completion done)
{
    std::vector<Photo> photos;
    for (std::size_t i = 0; i < documents.size(); ++i)
        photos.push_back({documentParts()[i], UIImageHu::jpegData(documents[i], kJpegQuality)});
    send(path, fields, photos, std::move(done));
}

void DocumentUpload::send(const QString &path, const QVariantMap &fields, const std::vector<Photo> &photos,
                          Completion done)
{
    auto state = std::make_shared<UploadState>();
    state->done = std::move(done);
    // For failures before the request exists: removes the files written so far and calls done at
    // once, before send() returns.
    const auto stop = [&state](const QString &error) {
        state->files.clear();
        state->done(error, {});
    };

    // Every photo is on disk and open before a byte goes out: a missing one would
    // send an incomplete registration.
    const QString dir = Platform::get().paths->temporaryDir();
    if (dir.isEmpty())
        return stop(QStringLiteral("Cannot make the private folder for the photos"));
    auto body = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    const QByteArray boundary = newBoundary();
    body->setBoundary(boundary);
    // The map yields its fields sorted by key; the photos follow in the order given.
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"" + field.key().toUtf8() + '"');
        part.setBody(FormEncoding::valueText(field.value()).toUtf8());
        body->append(part);
    }
    // Read once for all photos. Their names still differ, since each file stays on disk and the
    // next moves on by a microsecond: .000000, then .000001.
    const QDateTime now = Platform::get().clock->now();
    for (const Photo &photo : photos) {
        QString error;
        std::unique_ptr<DocumentPhotoFile> file = DocumentPhotoFile::write(dir, photo.jpeg, now, &error);
        if (!file)
            return stop(error);
        // A part does not own its device, so the reader is a child of the body and lives exactly
        // as long.
        auto *reader = new QFile(file->path(), body.get());
        if (!reader->open(QIODevice::ReadOnly))
            return stop(reader->errorString());
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"" + photo.partName.toUtf8() + "\"; filename=\""
                                                     + file->fileName().toUtf8() + '"');
        part.setRawHeader("Content-Type", "image/jpeg");
        part.setBodyDevice(reader);
        body->append(part);
        // Without this the file would be removed at the end of the loop's turn.
        state->files.push_back(std::move(file));
    }

    QNetworkRequest request(QUrl(AppSettings::current().ServerBaseURL + path));
    // Ours, unquoted: Qt would quote the boundary.
    request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    request.setRawHeader("Accept-Language", HttpUtil::acceptLanguage());
    request.setRawHeader("User-Agent", HttpUtil::userAgent());
    // Limits silence, not length: a slow transfer that keeps moving never reaches it, which is why
    // the deadline below exists too.
    request.setTransferTimeout(kTransferTimeoutMs);
    // Cookies are neither sent nor stored, so the request is known by its form fields alone.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);

    QNetworkReply *reply = HttpUtil::instance().sharedClient()->post(request, body.get());
    // Qt reads the body while sending, so the reply takes it over; the open photo files go with
    // it.
    body.release()->setParent(reply);
    const qint64 maxBytes = AppSettings::current().maxReplyBytes;
    // Every handler has the reply as its context, so that abortAll() silences them all.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, state, maxBytes] { complete(reply, state, maxBytes); });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, state, maxBytes](qint64 received, qint64 total) {
        // An announced length over the limit ends the transfer early. Without one, total is -1 and
        // the bytes received decide.
        if (received > maxBytes || total > maxBytes) {
            state->tooLarge = true;
            reply->abort();
        }
    });
    // The timer holds the state weakly, so that an upload which ended early does not keep its
    // photos on disk until the deadline.
    Platform::get().clock->singleShot(kDeadlineMs, reply, [reply, weak = std::weak_ptr(state), maxBytes] {
        const auto state = weak.lock();
        if (!state || state->ended)
            return;
        state->timedOut = true;
        reply->abort();
        complete(reply, state, maxBytes);   // in case Qt reported no end for the abort
    });
}

} // namespace vantro
