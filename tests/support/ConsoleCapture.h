#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

namespace vantro::test {

// Collects the console notes (the lcConsole category) written while it lives;
// every other message goes on to the handler that was installed before. Captures
// nest: the innermost one collects.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture &) = delete;
    ConsoleCapture &operator=(const ConsoleCapture &) = delete;

    QStringList notes() const;
    bool contains(const QString &text) const;     // a note that contains text
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QtMessageHandler m_previousHandler = nullptr;
    ConsoleCapture *m_outer = nullptr;
    bool m_debugWasEnabled = true;
    mutable QMutex m_mutex;
    QStringList m_notes;
};

} // namespace vantro::test
