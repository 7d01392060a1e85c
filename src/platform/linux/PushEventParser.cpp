/*
 * Splits the stream into lines and gathers their fields into events. Unfinished lines and events
 * stay in the members between calls, so a piece may end anywhere, even between CR and LF. feed()
 * collects each line and takeLine() applies it; a blank line completes the event.
 */
#include "platform/linux/PushEventParser.h"

namespace vantro {

std::vector<PushEventParser::Event> PushEventParser::feed(QByteArrayView bytes)
{
    std::vector<Event> events;
    if (m_failed)
        return events;
    for (const char c : bytes) {
        // In "a\r\n" the CR already ended the line; taking the LF as another end would add a blank
        // line and close the event early.
        if (m_afterCr) {
            m_afterCr = false;
            if (c == '\n')
                continue;
        }
        if (c == '\r' || c == '\n') {
            m_afterCr = c == '\r';
            takeLine(events);
        } else {
            m_line.append(c);
        }
        if (m_line.size() + m_data.size() > kMaxEventBytes) {
            m_failed = true;
            break;
        }
    }
    return events;
}

void PushEventParser::takeLine(std::vector<Event> &events)
{
    QByteArray line;
    line.swap(m_line);
    if (m_atStart) {
        m_atStart = false;
        if (line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
    }

    if (line.isEmpty()) {
        // An event without data is dropped, but its type is still cleared; m_id is kept and
        // carries over to later events.
        if (m_hasData)
            events.push_back({m_type.isEmpty() ? QByteArray("message") : m_type, m_data, m_id});
        m_data.clear();
        m_type.clear();
        m_hasData = false;
        return;
    }
    if (line.startsWith(':'))
        return;

    const qsizetype colon = line.indexOf(':');
    const QByteArray field = colon < 0 ? line : line.left(colon);
    QByteArray value = colon < 0 ? QByteArray() : line.mid(colon + 1);
    // Only one space is dropped: "data:  x" with two spaces gives " x".
    if (value.startsWith(' '))
        value.remove(0, 1);

    if (field == "data") {
        if (m_hasData)
            m_data.append('\n');
        m_data.append(value);
        m_hasData = true;
    } else if (field == "event") {
        m_type = value;
    } else if (field == "id") {
        if (!value.contains('\0'))
            m_id = value;
    }
    // Other fields ("retry" among them) are not used: the client keeps its own backoff.
}

void PushEventParser::reset()
{
    *this = PushEventParser();
}

} // namespace vantro
