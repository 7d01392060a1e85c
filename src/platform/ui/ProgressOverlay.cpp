/*
 * Forwards static calls to the overlay view of the main window and keeps no state of its own. The
 * window is looked up at each call, so a missing one turns the setters into no-ops and the getters
 * into Hidden or an empty text.
 */
#include "platform/ui/ProgressOverlay.h"

#include "platform/ui/ProgressOverlayView.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace vantro {

ProgressOverlayView *ProgressOverlay::view()
{
    Window *window = Window::main();
    return window ? window->progressOverlay() : nullptr;
}

void ProgressOverlay::show()
{
    if (ProgressOverlayView *overlay = view())
        overlay->showSpinner();
}

void ProgressOverlay::showSuccess(const QString &text)
{
    if (ProgressOverlayView *overlay = view())
        overlay->showMessage(Mode::Success, text);
}

void ProgressOverlay::showError(const QString &text)
{
    if (ProgressOverlayView *overlay = view())
        overlay->showMessage(Mode::Error, text);
}

void ProgressOverlay::dismiss()
{
    if (ProgressOverlayView *overlay = view())
        overlay->dismiss();
}

bool ProgressOverlay::isShowing()
{
    return mode() != Mode::Hidden;
}

ProgressOverlay::Mode ProgressOverlay::mode()
{
    const ProgressOverlayView *overlay = view();
    return overlay ? overlay->mode() : Mode::Hidden;
}

QString ProgressOverlay::text()
{
    const ProgressOverlayView *overlay = view();
    return overlay ? overlay->text() : QString();
}

int ProgressOverlay::displayDurationMs(const QString &text)
{
    // Whole milliseconds: 500 + 60 per code unit is exact, no rounding of 0.06 x n.
    const qint64 ms = 500 + 60 * qint64(text.size());
    return int(std::min<qint64>(ms, 5000));
}

} // namespace vantro
