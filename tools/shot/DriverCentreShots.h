#pragma once

#include <memory>

namespace vantro {
class ViewController;
}

namespace vantro::shot {

// The driver settings of the sample driver, logged in, with the banner of a stand-in
// service in this process.
std::shared_ptr<ViewController> makeDriverSettings();
// Until the banner's picture is on the screen.
void waitForBanner(ViewController &screen);
// The route row tapped: its picker up.
void showRoutePicker(ViewController &screen);
// The home screen's range and reservation-time panel, shown for the picture only.
void showTimeSetPanel(ViewController &home);

} // namespace vantro::shot
