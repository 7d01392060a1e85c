/*
 * Limits files and folders to their owner: restrictNewFiles() sets the umask for later ones, and
 * tighten() changes the modes of those already there. A chmod that fails is noted on the console
 * and the walk goes on.
 */
#include "platform/linux/PrivateFiles.h"

#include "platform/Console.h"

#include <QDirIterator>
#include <QFile>

#include <sys/stat.h>

namespace vantro {

namespace {

constexpr mode_t kFolderMode = S_IRWXU;             // 0700
constexpr mode_t kFileMode = S_IRUSR | S_IWUSR;     // 0600

// lstat, so that a link is never taken for what it points to.
void tightenOne(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || S_ISLNK(info.st_mode))
        return;
    const mode_t wanted = S_ISDIR(info.st_mode) ? kFolderMode : kFileMode;
    // The mask 07777 takes in the setuid, setgid and sticky bits, so a folder at 02700 is also
    // brought to 0700.
    if ((info.st_mode & 07777) != wanted && ::chmod(name.constData(), wanted) != 0)
        consoleNote(QStringLiteral("could not make %1 private").arg(path));
}

} // namespace

void PrivateFiles::restrictNewFiles()
{
    ::umask(S_IRWXG | S_IRWXO);
}

void PrivateFiles::tighten(const QStringList &folders, const QStringList &files)
{
    for (const QString &folder : folders) {
        struct stat info {};
        // Checked before the walk, since iterating over a link would list the folder it points to.
        if (::lstat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
            continue;
        tightenOne(folder);
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            tightenOne(it.next());
    }
    for (const QString &file : files)
        tightenOne(file);
}

} // namespace vantro
