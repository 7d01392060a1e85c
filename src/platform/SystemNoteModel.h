#pragma once

#include <QString>
#include <QtGlobal>

namespace vantro {

// A system note kept on the device for the message centre.
struct SystemNoteModel {
    qint64 id = 0;          // the store's own key, unique; 0 until stored
    qint64 pk = 0;          // arrival time in whole seconds since 1970 (UTC); two notes may share it
    QString msg;            // null when the push had none
    QString token;          // the session token of the driver it belongs to
    bool isNew = true;      // false once the message centre has shown it

    friend bool operator==(const SystemNoteModel &, const SystemNoteModel &) = default;
};

} // namespace vantro
