#pragma once

namespace app {

// Keeps the diagnostics that SDL and the libraries under it write on their own (SDL's log,
// alsa-lib's errors, libwayland's log) off the terminal: play says in its own words what it
// could not open. The libraries under SDL are looked up at run time and only if present, so
// none of them becomes a dependency. Call before SDL starts a subsystem; calling again is
// harmless.
void quiet_library_logs();

}  // namespace app
