#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "parts/credits/credits_program.h"
#include "parts/part4/part4_program.h"

namespace app {

// The show has two host runs, each with its own music clock from 0.
enum class Run { Main, Credits };

// A point of the show: a music tick of one run, written "main:5130" or "credits:400".
struct RunPoint {
    Run run = Run::Main;
    uint16_t tick = 0;

    friend bool operator==(const RunPoint&, const RunPoint&) = default;
};

std::optional<RunPoint> parse_run_point(const std::string& text);
std::string to_string(const RunPoint& point);
const char* run_name(Run run);

// True when `a` comes before `b` in the show.
bool before(const RunPoint& a, const RunPoint& b);

// The last tick of each run: where its last part ends. The host's closing fade holds that
// part's last picture a few ticks longer.
inline constexpr uint16_t kMainRunTicks = parts::part4::Part4Program::kEndTick;
inline constexpr uint16_t kCreditsRunTicks = parts::credits::CreditsProgram::kEndTick;

inline constexpr uint16_t last_tick(Run run) {
    return run == Run::Main ? kMainRunTicks : kCreditsRunTicks;
}

}  // namespace app

namespace app {

// The part of the show that is presented: from `from` (or the start) up to `to` (or the end).
struct PresentRange {
    std::optional<RunPoint> from;
    std::optional<RunPoint> to;

    bool reached_start(const RunPoint& p) const { return !from || !before(p, *from); }
    bool reached_end(const RunPoint& p) const { return to && !before(p, *to); }
};

}  // namespace app
