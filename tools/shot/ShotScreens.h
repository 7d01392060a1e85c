#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vantro {
class ViewController;
}

namespace vantro::shot {

// How the screen comes onto the window launched with the home screen.
enum class Show {
    Root,      // the home screen as launched: nothing is added
    Push,      // pushed onto the root stack, as the home screen pushes its screens
    Present,   // presented over the window as the first screen of a stack of its own
};

struct ShotScreen {
    QString name;
    std::function<std::shared_ptr<ViewController>()> make;   // empty for Show::Root
    Show show = Show::Push;
    // Runs once the screen is on display (a message box, a filled field ...).
    std::function<void(ViewController &)> after;
};

// Every screen vantro-shot knows, by name.
const std::vector<ShotScreen> &shotScreens();

template <class Screen>
std::shared_ptr<ViewController> make()
{
    return std::make_shared<Screen>();
}

} // namespace vantro::shot
