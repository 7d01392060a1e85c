#include "sandbox/AdminSecret.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sandbox {

namespace {

constexpr qsizetype kMaxSecretBytes = 256;

QString ownDirectory(const QByteArray &path)
{
    struct stat info {};
    if (path.isEmpty() || !path.startsWith('/') || ::stat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::geteuid())
        return {};
    return QString::fromLocal8Bit(path);
}

QString folder()
{
    QString base = ownDirectory(qgetenv("XDG_RUNTIME_DIR"));
    if (base.isEmpty()) {
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        base = config.startsWith('/') ? QString::fromLocal8Bit(config) : QDir::homePath() + QStringLiteral("/.config");
    }
    return base + QStringLiteral("/vantro-sandbox");
}

QString reason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The folder made 0700, or one of ours narrowed to it.
bool makeFolder(const QString &path, QString &error)
{
    // Folders missing on the way (a fresh ~/.config) are made private too.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString prefix;
    for (const QString &part : parts.mid(0, parts.size() - 1)) {
        prefix += QLatin1Char('/') + part;
        ::mkdir(QFile::encodeName(prefix).constData(), 0700);
    }
    const QByteArray local = QFile::encodeName(path);
    if (::mkdir(local.constData(), 0700) != 0 && errno != EEXIST) {
        error = QStringLiteral("cannot make %1: %2").arg(path, reason());
        return false;
    }
    struct stat info {};
    if (::lstat(local.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        error = QStringLiteral("%1 is not a folder of this user's").arg(path);
        return false;
    }
    if ((info.st_mode & 07777) != 0700 && ::chmod(local.constData(), 0700) != 0) {
        error = QStringLiteral("cannot make %1 private: %2").arg(path, reason());
        return false;
    }
    return true;
}

std::string readFile(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[kMaxSecretBytes];
    const ssize_t length = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (length <= 0)
        return {};
    return QByteArray(buffer, qsizetype(length)).trimmed().toStdString();
}

} // namespace

std::string AdminSecret::make()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex().toStdString();
}

QString AdminSecret::filePath(const std::string &host, int port)
{
    return folder() + QStringLiteral("/admin-%1-%2.secret").arg(QString::fromStdString(host)).arg(port);
}

QString AdminSecret::publish(const std::string &host, int port, const std::string &secret, QString &error)
{
    const QString path = filePath(host, port);
    if (!makeFolder(QFileInfo(path).path(), error))
        return {};
    // Written whole under another name, then put in place: a reader never sees half of it.
    const QString partial = path + QStringLiteral(".%1.part").arg(::getpid());
    const QByteArray partialName = QFile::encodeName(partial);
    ::unlink(partialName.constData());
    const int fd = ::open(partialName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = QStringLiteral("cannot write %1: %2").arg(partial, reason());
        return {};
    }
    const std::string line = secret + "\n";
    const bool written = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written || ::rename(partialName.constData(), QFile::encodeName(path).constData()) != 0) {
        if (!written)
            errno = writeErrno;
        error = QStringLiteral("cannot write %1: %2").arg(path, reason());
        ::unlink(partialName.constData());
        return {};
    }
    return path;
}

void AdminSecret::withdraw(const QString &file, const std::string &secret)
{
    if (!secret.empty() && readFile(file) == secret)
        ::unlink(QFile::encodeName(file).constData());
}

std::string AdminSecret::read(const std::string &host, int port)
{
    return readFile(filePath(host, port));
}

bool AdminSecret::matches(const std::string &presented, const std::string &secret)
{
    if (secret.empty() || presented.size() != secret.size())
        return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < secret.size(); ++i)
        difference |= static_cast<unsigned char>(presented[i] ^ secret[i]);
    return difference == 0;
}

} // namespace sandbox
