#pragma once

#include <QString>
#include <QVariantMap>

namespace vantro {

// Turns each remote notification into the app's own notifications, posted with the
// whole payload as user information: "kNoteReceOrder" for an offered booking,
// "kNoteCancelOrder" for a cancelled one, "kNoteSystemNote" once a system note is
// stored; a forced logout ends the session and returns to the home screen.
// The payload's "from" is a JSON text whose "op" names the kind. Main thread only.
class JPushHandler {
public:
    static JPushHandler &instance();

    // Plays the alert sound when the application is active, logs the payload, then
    // acts on its op; an unknown op, or a "from" that does not map, does nothing more.
    void handlerJPush(const QVariantMap &payload);

    // Stores the payload's system note for the driver now logged in (nothing when
    // nobody is), arrival time from the platform clock.
    void addSystemNoteToDB(const QVariantMap &payload);

private:
    JPushHandler() = default;

    void forcedLogout(const QVariantMap &payload, const QString &from);
};

} // namespace vantro
