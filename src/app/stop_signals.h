#pragma once

namespace app {

// While one lives, SIGINT and SIGTERM do not kill the process: they are noted, and the verb
// sees the note between frames and stops through its normal clean-up (temporary drive,
// half-written outputs), then exits with 128 + the signal's number as a shell expects.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first signal received, or 0.
    int pending() const;
    // 130 for SIGINT, 143 for SIGTERM; 0 when none came.
    int exit_code() const;
};

}  // namespace app
