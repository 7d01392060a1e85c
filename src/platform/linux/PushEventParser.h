#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

namespace vantro {

// Reads the push service's event stream (server-sent events) as it arrives, in
// pieces of any size: lines end in LF, CRLF or CR; "data" lines of one event are
// joined with LF; a blank line ends the event; lines starting with ":" are comments.
class PushEventParser {
public:
    struct Event {
        QByteArray type;    // "message" unless the event named another
        QByteArray data;
        QByteArray id;
    };

    // A line or an event larger than this ends the stream as broken.
    static constexpr qsizetype kMaxEventBytes = 1024 * 1024;

    // The events that this piece completes, in order.
    std::vector<Event> feed(QByteArrayView bytes);
    // True once the stream broke the size limit; feed() then reads nothing more.
    bool failed() const { return m_failed; }
    // Forgets everything, for a new connection.
    void reset();

private:
    void takeLine(std::vector<Event> &events);

    QByteArray m_line;
    QByteArray m_data;
    QByteArray m_type;
    QByteArray m_id;
    bool m_hasData = false;
    bool m_afterCr = false;     // a CR ended the last line; an LF right after it belongs to it
    bool m_atStart = true;      // a byte-order mark may open the stream
    bool m_failed = false;
};

} // namespace vantro
