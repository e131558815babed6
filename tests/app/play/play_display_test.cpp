#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/verbs.h"

namespace app {
namespace {

// SDL's drivers that draw nowhere: a window there would play the show to nobody.
TEST(PlayDisplay, ADriverThatShowsNothingIsRefusedWithTheWayToRender) {
    for (const char* driver : {"offscreen", "dummy"}) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        Options o;
        o.verb = Verb::Play;
        o.module = std::string(RETRACE_TEST_DRIVE) + "/RETRACE.MOD";
        testing::internal::CaptureStderr();
        int code = play_show(o);
        std::string said = testing::internal::GetCapturedStderr();
        unsetenv("SDL_VIDEODRIVER");
        EXPECT_EQ(code, 1) << driver;
        EXPECT_NE(said.find("retrace: there is no display"), std::string::npos) << said;
        EXPECT_NE(said.find("retrace render"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace app
