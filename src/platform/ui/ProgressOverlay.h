#pragma once

#include <QString>

namespace vantro {

class ProgressOverlayView;

// The progress overlay of the main window, as screens use it: a spinner without text
// while a request runs, or a short success or error message that closes by itself after
// displayDurationMs(). It never blocks touches on the screen beneath. Each call replaces
// what the overlay shows. Without a main window the calls do nothing.
class ProgressOverlay {
public:
    enum class Mode { Hidden, Spinner, Success, Error };

    static void show();
    static void showSuccess(const QString &text);
    static void showError(const QString &text);
    static void dismiss();

    static bool isShowing();
    static Mode mode();
    // The message shown now; empty for the spinner and when hidden.
    static QString text();

    // min(0.5 + 0.06 x the text's length in UTF-16 code units, 5.0) seconds, in ms.
    static int displayDurationMs(const QString &text);

    // The main window's overlay, or null.
    static ProgressOverlayView *view();
};

} // namespace vantro
