#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "pc/clock.h"
#include "pc/far_ptr.h"

namespace pc {
class Machine;
}

namespace support {

// What the scripted clock knows about one int 60h call.
struct ClockCall {
    uint64_t index = 0;  // 0 for the first call since the script was set
    pc::Ticks now = 0;   // virtual time of the call
};

using ChannelLevels = std::array<uint8_t, 4>;

// A music clock on int 60h that returns chosen ticks and channel levels, in place of a host:
// AX the tick, BL, BH, CL, CH the levels of channels 1 to 4, every other register unchanged.
class ScriptedMusicClock {
  public:
    using TickScript = std::function<uint16_t(const ClockCall&)>;
    using LevelScript = std::function<ChannelLevels(const ClockCall&, uint16_t tick)>;

    explicit ScriptedMusicClock(pc::Machine& machine);  // installs itself on vector 60h
    ~ScriptedMusicClock();
    ScriptedMusicClock(const ScriptedMusicClock&) = delete;
    ScriptedMusicClock& operator=(const ScriptedMusicClock&) = delete;

    // The tick follows virtual time: `first` now, then `per_second` ticks a second.
    void run_at_rate(uint16_t first, uint32_t per_second = 70);
    // The same tick on every call.
    void hold(uint16_t tick);
    // One value per call, in order; the last one repeats once the list is used up.
    void play(std::vector<uint16_t> ticks);
    // `first` on the first call, then `step` more on each further call.
    void step_per_call(uint16_t first, uint16_t step = 1);
    // Any other script: the tick as a function of the call.
    void set_script(TickScript script);

    void set_levels(ChannelLevels levels);
    void set_level_script(LevelScript script);

    uint64_t calls() const { return calls_; }
    uint16_t last_tick() const { return last_tick_; }
    // Every tick returned since the script was set (bounded by `keep_log`).
    const std::vector<uint16_t>& log() const { return log_; }
    void keep_log(size_t max_entries) { log_limit_ = max_entries; }

  private:
    void serve(uint16_t& ax, uint16_t& bx, uint16_t& cx);
    void restart(TickScript script);

    pc::Machine& machine_;
    pc::FarPtr handler_{};
    TickScript ticks_;
    LevelScript levels_;
    uint64_t calls_ = 0;
    uint64_t script_calls_ = 0;
    uint16_t last_tick_ = 0;
    std::vector<uint16_t> log_;
    size_t log_limit_ = 4096;
};

}  // namespace support
