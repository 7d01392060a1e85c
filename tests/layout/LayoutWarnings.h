#pragma once

#include <QStringList>
#include <QtGlobal>

namespace vantro::test {

// Collects the constraint layout's reports ("vantro.layout") while it lives;
// other messages go on to the handler before it.
class LayoutWarnings {
public:
    LayoutWarnings();
    ~LayoutWarnings();
    LayoutWarnings(const LayoutWarnings &) = delete;
    LayoutWarnings &operator=(const LayoutWarnings &) = delete;

    QStringList messages() const { return m_messages; }
    int count(const QString &text) const;   // messages that contain text
    void clear() { m_messages.clear(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QtMessageHandler m_previous = nullptr;
    QStringList m_messages;
};

} // namespace vantro::test
