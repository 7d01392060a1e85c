#pragma once

#include "platform/UserLocation.h"

#include <memory>
#include <optional>
#include <vector>

namespace vantro {

class RepeatingTimer;

// Tells the service every 300 seconds where the logged-in driver is, and keeps the
// last position fix that a report or going on duty obtained (the new-booking card
// measures its distance from it). Main thread only.
class LocationManager {
public:
    static constexpr int uploadIntervalMs = 300 * 1000;

    static LocationManager &instance();

    // One more repeating timer that reports every 300 s, the first 300 s from now;
    // it runs for the rest of the run.
    void startAutoUpload();
    // One report now, while a driver is logged in (on duty or not).
    void doUploadDriverPos();

    const std::optional<UserLocation> &userLocation() const { return m_userLocation; }
    void setUserLocation(std::optional<UserLocation> userLocation) { m_userLocation = std::move(userLocation); }

    // Tests only: stops the timers and forgets the position.
    static void reset();

private:
    LocationManager() = default;

    std::optional<UserLocation> m_userLocation;
    std::vector<std::shared_ptr<RepeatingTimer>> m_timers;     // held so that they keep running
};

} // namespace vantro
