/*
 * Provides an owner-only temporary folder under the library folder and empties it on request. The
 * folder is checked again on each call, and emptying goes through the same check, so nothing is
 * deleted when it fails.
 */
#include "platform/FilePaths.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace vantro {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

} // namespace

QString FilePaths::temporaryDir() const
{
    const QString library = libraryDir();
    if (library.isEmpty())
        return {};
    const QString dir = library + QStringLiteral("/tmp");
    const QByteArray native = QFile::encodeName(dir);
    // An existing entry is no failure yet; lstat() below decides whether it is usable.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    // What stands there now must be our own folder, not a link to somewhere else.
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return {};
    if ((info.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return {};
    return dir;
}

void FilePaths::emptyTemporaryDir() const
{
    const QString dir = temporaryDir();
    if (dir.isEmpty())
        return;
    // Without Hidden and System, dot files and broken links would be left behind.
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // A link to a folder is removed as a link, leaving its target's contents alone.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

} // namespace vantro
