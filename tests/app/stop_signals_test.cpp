/*
 * Raises real signals in the test process while a StopSignals object is there to catch them, then
 * repeats with a second object, which must start clear.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "app/stop_signals.h"

namespace app {
namespace {

TEST(StopSignals, NotesTheFirstSignalAndGivesTheShellsExitCode) {
    {
        StopSignals signals;
        EXPECT_EQ(signals.pending(), 0);
        EXPECT_EQ(signals.exit_code(), 0);
        std::raise(SIGTERM);
        std::raise(SIGINT);
        EXPECT_EQ(signals.pending(), SIGTERM);
        // 128 + 15.
        EXPECT_EQ(signals.exit_code(), 143);
    }
    StopSignals again;
    EXPECT_EQ(again.pending(), 0);
    std::raise(SIGINT);
    EXPECT_EQ(again.exit_code(), 130);
}

}  // namespace
}  // namespace app
