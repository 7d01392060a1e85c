#pragma once

namespace vantro {

// Fills Platform::get() with the services of this machine. Call once, after the
// application object exists and before the first screen loads. It starts reading
// the saved password from the secret store and returns without waiting for it.
void installLinuxPlatform();

// Lets the services finish their background work (the secret store's writes)
// and empties the registry; call before the application object goes away.
void shutdownLinuxPlatform();

} // namespace vantro
