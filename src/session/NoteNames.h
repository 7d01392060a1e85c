#pragma once

#include <QString>

namespace vantro {

// The four in-app notifications, by the names the screens observe. One spelling each, so
// that a typo cannot drop an offer silently.
inline const QString kNoteReceOrder = QStringLiteral("kNoteReceOrder");     // "Rece" as the observers name it
inline const QString kNoteCancelOrder = QStringLiteral("kNoteCancelOrder");
inline const QString kNoteLogout = QStringLiteral("kNoteLogout");
inline const QString kNoteSystemNote = QStringLiteral("kNoteSystemNote");

} // namespace vantro
