#pragma once
#include "app/options.h"

namespace app {

// Each returns the process exit code.
int play_show(const Options& options);
int render_show(const Options& options);
int shot_show(const Options& options);

// Builds the show's settings from the options: the drive and the module name on it. Prints a
// clear message and returns false when the module cannot be used.
struct ShowSettings;
bool make_settings(const Options& options, ShowSettings& settings);

}  // namespace app
