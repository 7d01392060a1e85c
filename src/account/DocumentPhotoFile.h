#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

namespace vantro {

// A document photo's JPEG written for one upload, removed with this object. The file
// is made new (never replacing or following what stands there) and only its owner can
// read it: photos of identity documents.
class DocumentPhotoFile {
public:
    // Writes the bytes to a new file in dir named after the time in seconds since 1970
    // with six decimals ("1705309200.000000.jpg"), a microsecond later for every name
    // taken. Null, with error set to why, when it cannot be written whole.
    static std::unique_ptr<DocumentPhotoFile> write(const QString &dir, const QByteArray &jpeg, const QDateTime &time,
                                                    QString *error);

    ~DocumentPhotoFile();
    DocumentPhotoFile(const DocumentPhotoFile &) = delete;
    DocumentPhotoFile &operator=(const DocumentPhotoFile &) = delete;

    QString path() const { return m_path; }
    QString fileName() const { return m_fileName; }

private:
    DocumentPhotoFile(QString path, QString fileName);

    QString m_path;
    QString m_fileName;
};

} // namespace vantro
