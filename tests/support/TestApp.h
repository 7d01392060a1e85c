#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace vantro::test {

// Run once before any test: a private home and config folder for the process.
void prepareApplication();

// Runs the event loop until pred holds or the time is up; answers pred().
bool waitUntil(const std::function<bool()> &pred, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Turns the event loop for a while without waiting on anything in particular:
// only for proving that something does NOT happen.
void spinEventLoop(std::chrono::milliseconds duration);

} // namespace vantro::test
