/*
 * Diverts the "vantro.layout" log messages into the living object. Qt's handler is a plain
 * function without an object, so it finds its target through one file-wide pointer; objects
 * therefore live one at a time.
 */
#include "LayoutWarnings.h"

#include <cstring>

namespace vantro::test {

namespace {
LayoutWarnings *g_current = nullptr;
}

LayoutWarnings::LayoutWarnings()
{
    g_current = this;
    m_previous = qInstallMessageHandler(&LayoutWarnings::handler);
}

LayoutWarnings::~LayoutWarnings()
{
    qInstallMessageHandler(m_previous);
    g_current = nullptr;
}

int LayoutWarnings::count(const QString &text) const
{
    // A message counts once, however often the text occurs in it.
    int n = 0;
    for (const QString &m : m_messages)
        n += m.contains(text) ? 1 : 0;
    return n;
}

void LayoutWarnings::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_current && context.category && std::strcmp(context.category, "vantro.layout") == 0) {
        g_current->m_messages << message;
        return;
    }
    if (g_current && g_current->m_previous)
        g_current->m_previous(type, context, message);
}

} // namespace vantro::test
