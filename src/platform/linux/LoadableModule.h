#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vantro {

// One of the program's own modules: a shared library loaded the first time its entry
// function is asked for, so that the libraries it pulls in cost nothing until then. It is
// never unloaded: what it made lives until the process ends. Any thread.
class LoadableModule {
public:
    // Where a module's file is looked for: beside the executable, then in the build's folder.
    static QStringList usualPlaces(const QString &fileName);

    // failure: what the console says, once, when no candidate gives the entry; the
    // reasons follow it.
    LoadableModule(QStringList candidates, const char *entryName, QString failure);
    LoadableModule(const LoadableModule &) = delete;
    LoadableModule &operator=(const LoadableModule &) = delete;

    // The module's entry function; nullptr when the module cannot be loaded.
    QFunctionPointer entry();

private:
    const QStringList m_candidates;
    const char *const m_entryName;
    const QString m_failure;
    QMutex m_mutex;
    bool m_tried = false;
    QFunctionPointer m_entry = nullptr;
};

} // namespace vantro
