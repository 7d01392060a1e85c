/*
 * Gathers the notes of one logging category in a list while a capture object lives. The
 * constructor switches the category's debug output on, makes itself the current capture and
 * installs a static handler, which finds the object through g_current. The destructor puts back
 * what the constructor found, so nested captures must end in the reverse order of their creation.
 */
#include "support/ConsoleCapture.h"

#include "platform/Console.h"

#include <QLoggingCategory>
#include <QMutexLocker>

#include <atomic>
#include <cstring>

namespace vantro::test {

namespace {
std::atomic<ConsoleCapture *> g_current{nullptr};
}

ConsoleCapture::ConsoleCapture()
{
    // Notes are debug messages: make sure a logging rule does not swallow them.
    QLoggingCategory &category = const_cast<QLoggingCategory &>(lcConsole());
    m_debugWasEnabled = category.isDebugEnabled();
    category.setEnabled(QtDebugMsg, true);
    // Set before the handler is installed, so the handler's first message already finds this
    // capture.
    m_outer = g_current.exchange(this);
    m_previousHandler = qInstallMessageHandler(&ConsoleCapture::handler);
}

ConsoleCapture::~ConsoleCapture()
{
    qInstallMessageHandler(m_previousHandler);
    g_current.store(m_outer);
    const_cast<QLoggingCategory &>(lcConsole()).setEnabled(QtDebugMsg, m_debugWasEnabled);
}

void ConsoleCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    ConsoleCapture *capture = g_current.load();
    // The context carries the category only as a name, hence the text comparison; it may be null.
    if (capture && context.category && std::strcmp(context.category, lcConsole().categoryName()) == 0) {
        // Qt calls the handler on the thread that logs, so the list is locked here and in the
        // readers.
        QMutexLocker lock(&capture->m_mutex);
        capture->m_notes << message;
        return;
    }
    if (capture && capture->m_previousHandler)
        capture->m_previousHandler(type, context, message);
    else
        qt_message_output(type, context, message);
}

QStringList ConsoleCapture::notes() const
{
    QMutexLocker lock(&m_mutex);
    return m_notes;
}

bool ConsoleCapture::contains(const QString &text) const
{
    QMutexLocker lock(&m_mutex);
    for (const QString &note : m_notes)
        if (note.contains(text))
            return true;
    return false;
}

void ConsoleCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_notes.clear();
}

} // namespace vantro::test
