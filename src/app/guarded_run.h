#pragma once
#include <functional>

namespace app {

// Runs a verb and gives its exit code. An exception that escapes it has unwound the verb, so
// what it held is cleaned up as on a stop (temporary drive, stand-ins, ffmpeg); it is then
// reported in one line, "retrace: internal error: ...", and the code is 1.
int run_guarded(const std::function<int()>& verb);

}  // namespace app
