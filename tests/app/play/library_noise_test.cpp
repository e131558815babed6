#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/child_command.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A folder of this test's own, removed with everything in it when the test ends.
class LibraryNoise : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("retrace_noise_test_" + std::to_string(getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "tmp");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // play for a moment, through `prefix` (a program that sets up where it runs).
    support::CommandRun play(const std::vector<std::string>& prefix) {
        support::CommandStart how{dir_ / "tmp", dir_ / "said.txt", prefix};
        return support::run_command({"play", "--to", "main:10"}, how);
    }

    fs::path dir_;
};

// Neither X11 nor Wayland to be had: libwayland's complaint about XDG_RUNTIME_DIR stays
// off the terminal, and play's own lines are all there is.
TEST_F(LibraryNoise, NoDisplayIsSaidInPlaysWordsAlone) {
    support::CommandRun run = play({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u",
                                    "XDG_RUNTIME_DIR", "-u", "SDL_VIDEODRIVER"});
    if (run.exit_code == 0) GTEST_SKIP() << "a display answered without DISPLAY here";
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.said,
              "retrace: there is no display to show a window on.\n"
              "Render the show instead: retrace render --out show.mp4\n");
}

// A display but no sound device (ALSA told to open one that does not exist): alsa-lib's
// error lines stay off the terminal, and the show plays silently.
TEST_F(LibraryNoise, NoSoundDeviceIsSaidInPlaysWordsAlone) {
    if (support::output_of("command -v xvfb-run").empty())
        GTEST_SKIP() << "xvfb-run is not installed, so there is no display to test with";
    support::CommandRun run = play(
        {"xvfb-run", "-a", "env", "-u", "WAYLAND_DISPLAY", "-u", "XDG_RUNTIME_DIR",
         "SDL_AUDIODRIVER=alsa", "AUDIODEV=retrace-no-such-device", support::without_leak_check()});
    EXPECT_EQ(run.exit_code, 0) << run.said;
    EXPECT_EQ(run.said.rfind("retrace: no sound (", 0), 0u) << run.said;
    EXPECT_EQ(run.said.find('\n'), run.said.size() - 1) << run.said;
    EXPECT_NE(run.said.find("; playing silently"), std::string::npos) << run.said;
}

}  // namespace
}  // namespace app
