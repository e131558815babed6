#include "support/scripted_music_clock.h"

#include <algorithm>
#include <memory>

#include "pc/machine.h"

namespace support {

namespace {
constexpr uint8_t kMusicClockVector = 0x60;
}

ScriptedMusicClock::ScriptedMusicClock(pc::Machine& machine) : machine_(machine) {
    hold(0);
    set_levels({0, 0, 0, 0});
    handler_ = machine_.register_handler("scripted music clock",
                                         [this](pc::Regs& r) { serve(r.ax, r.bx, r.cx); });
    machine_.set_vector(kMusicClockVector, handler_);
}

ScriptedMusicClock::~ScriptedMusicClock() {
    machine_.unregister_handler(handler_);
}

void ScriptedMusicClock::serve(uint16_t& ax, uint16_t& bx, uint16_t& cx) {
    ClockCall call{script_calls_++, machine_.now()};
    ++calls_;
    uint16_t tick = ticks_(call);
    ChannelLevels levels = levels_(call, tick);
    ax = tick;
    bx = uint16_t(levels[0] | levels[1] << 8);
    cx = uint16_t(levels[2] | levels[3] << 8);
    last_tick_ = tick;
    if (log_.size() < log_limit_) log_.push_back(tick);
}

void ScriptedMusicClock::restart(TickScript script) {
    ticks_ = std::move(script);
    script_calls_ = 0;
    log_.clear();
}

void ScriptedMusicClock::set_script(TickScript script) {
    restart(std::move(script));
}

void ScriptedMusicClock::run_at_rate(uint16_t first, uint32_t per_second) {
    pc::Ticks origin = machine_.now();
    restart([origin, first, per_second](const ClockCall& c) {
        __int128 elapsed = c.now - origin;
        return uint16_t(first + int64_t(elapsed * per_second / pc::kTicksPerSecond));
    });
}

void ScriptedMusicClock::hold(uint16_t tick) {
    restart([tick](const ClockCall&) { return tick; });
}

void ScriptedMusicClock::play(std::vector<uint16_t> ticks) {
    auto values = std::make_shared<std::vector<uint16_t>>(std::move(ticks));
    if (values->empty()) values->push_back(0);
    restart([values](const ClockCall& c) {
        return (*values)[std::min<uint64_t>(c.index, values->size() - 1)];
    });
}

void ScriptedMusicClock::step_per_call(uint16_t first, uint16_t step) {
    restart([first, step](const ClockCall& c) { return uint16_t(first + c.index * step); });
}

void ScriptedMusicClock::set_levels(ChannelLevels levels) {
    levels_ = [levels](const ClockCall&, uint16_t) { return levels; };
}

void ScriptedMusicClock::set_level_script(LevelScript script) {
    levels_ = std::move(script);
}

}  // namespace support
