#include "account/DocumentPhotoFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vantro {

namespace {

// More names than one upload could ever take within the same moment.
constexpr int kNameTries = 1000;

QString nameAt(qint64 microseconds)
{
    return QString::asprintf("%lld.%06lld.jpg", microseconds / 1000000, microseconds % 1000000);
}

} // namespace

DocumentPhotoFile::DocumentPhotoFile(QString path, QString fileName)
    : m_path(std::move(path)), m_fileName(std::move(fileName))
{
}

DocumentPhotoFile::~DocumentPhotoFile()
{
    QFile::remove(m_path);
}

std::unique_ptr<DocumentPhotoFile> DocumentPhotoFile::write(const QString &dir, const QByteArray &jpeg,
                                                            const QDateTime &time, QString *error)
{
    const qint64 start = time.toMSecsSinceEpoch() * 1000;
    for (int i = 0; i < kNameTries; ++i) {
        const QString name = nameAt(start + i);
        const QString path = QDir(dir).filePath(name);
        const QFileInfo there(path);
        if (there.exists() || there.isSymLink())
            continue;   // taken: a microsecond later
        QFile file(path);
        // NewOnly is an exclusive create: it fails on whatever appeared there meanwhile.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            if (error)
                *error = file.errorString();
            return nullptr;
        }
        std::unique_ptr<DocumentPhotoFile> written(new DocumentPhotoFile(path, name));
        if (file.write(jpeg) != jpeg.size() || !file.flush()) {
            if (error)
                *error = file.errorString();
            return nullptr;     // the part written goes with it
        }
        return written;
    }
    if (error)
        *error = QStringLiteral("No free file name in %1").arg(dir);
    return nullptr;
}

} // namespace vantro
