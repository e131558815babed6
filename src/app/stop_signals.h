#pragma once

namespace app {

// While one lives, the signals that would end the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT and
// a SIGPIPE sent by another process) do not: they are noted, and the verb sees the note and
// stops through its normal clean-up (temporary drive, half-written outputs, ffmpeg), then
// exits with 128 + the signal's number as a shell expects. The SIGPIPE the system raises for a
// write to a pipe nobody reads is left to that write, which fails with EPIPE. A SIGHUP or
// SIGPIPE ignored when the process started (nohup) stays ignored.
class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first signal received, or 0. Safe to read from any thread.
    int pending() const;
    // 128 + the first signal's number (130 for SIGINT, 143 for SIGTERM); 0 when none came.
    int exit_code() const;
};

// Whether a stop signal has come while a StopSignals lives: for a loop that waits on something
// outside (a reader of a pipe) and has no StopSignals to hand.
bool stop_requested();

}  // namespace app
