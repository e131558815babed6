#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/options.h"
#include "app/show.h"

namespace app {

// Names a test case run under each music host by its host.
inline std::string host_case_name(const testing::TestParamInfo<Sound>& info) {
    return info.param == Sound::Gus ? "Gus" : "Lpt";
}

// The show on the built-in drive under the given host.
inline ShowSettings built_in_show(Sound sound) {
    ShowSettings settings;
    settings.sound = sound;
    settings.drive_root = RETRACE_TEST_DRIVE;
    return settings;
}

}  // namespace app
