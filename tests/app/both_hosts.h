#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/options.h"

namespace app {

// Names a test case run under each music host by its host.
inline std::string host_case_name(const testing::TestParamInfo<Sound>& info) {
    return info.param == Sound::Gus ? "Gus" : "Lpt";
}

}  // namespace app
