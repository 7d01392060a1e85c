#pragma once

namespace vantro {

// Fills Platform::get() with the services of this machine. Call once, after the
// application object exists and before the first screen loads. It starts reading
// the saved password from the secret store and returns without waiting for it.
void installLinuxPlatform();

// The part of the above that concerns the program's files: from here on whatever
// the process writes is private to the user, the file paths and the preferences
// go into Platform::get(), and what an earlier run left with wider modes in the
// application's own folders and its preferences file is made private as well.
void installLinuxFiles();

// Lets the services finish their background work (the secret store's writes)
// and empties the registry; call before the application object goes away.
void shutdownLinuxPlatform();

} // namespace vantro
