/*
 * Walks the candidate paths in order until one yields the entry function, and remembers the
 * outcome, good or bad, for later calls. The mutex is held for the whole attempt, so threads
 * asking at the same time wait for the first one's result.
 */
#include "platform/linux/LoadableModule.h"

#include "platform/Console.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutexLocker>

#include <utility>

namespace vantro {

QStringList LoadableModule::usualPlaces(const QString &fileName)
{
    QStringList places{QDir(QCoreApplication::applicationDirPath()).filePath(fileName)};
#ifdef VANTRO_MODULE_DIR
    places << QDir(QStringLiteral(VANTRO_MODULE_DIR)).filePath(fileName);
#endif
    return places;
}

LoadableModule::LoadableModule(QStringList candidates, const char *entryName, QString failure)
    : m_candidates(std::move(candidates))
    , m_entryName(entryName)
    , m_failure(std::move(failure))
{
}

QFunctionPointer LoadableModule::entry()
{
    const QMutexLocker lock(&m_mutex);
    // Set before the attempt, so a failure is final too: later calls get the null m_entry without
    // a new search or a second warning.
    if (std::exchange(m_tried, true))
        return m_entry;
    QStringList problems;
    for (const QString &path : m_candidates) {
        if (!QFileInfo::exists(path)) {
            problems << QStringLiteral("%1: no such file").arg(path);
            continue;
        }
        // Leaving the scope does not unload the library, so the resolved pointer stays valid.
        QLibrary library(path);
        if ((m_entry = library.resolve(m_entryName)))
            return m_entry;
        problems << library.errorString();
    }
    qCWarning(lcConsole).noquote() << m_failure << problems.join(QLatin1String("; "));
    return nullptr;
}

} // namespace vantro
