#include "parts/credits/credits_program.h"

#include <array>

#include "parts/credits/corridor_effect.h"
#include "parts/credits/credits_effect.h"
#include "parts/credits/fade_out_effect.h"
#include "parts/credits/shadow_lights_effect.h"

namespace parts::credits {

namespace {

// Ticks relative to the start tick: end (exclusive), start, slot.
constexpr std::array<runtime::TimelineEntry, 5> kTimeline{{
    {127, 0, 4},       // fade of part four's last screen
    {3115, 127, 8},    // corridor
    {4315, 3115, 12},  // shadow lights
    {5550, 4315, 16},  // credits scroller
    runtime::kTimelineEnd,
}};
static_assert(CreditsProgram::kStartTick + kTimeline[kTimeline.size() - 2].end ==
              CreditsProgram::kEndTick);

runtime::PartLayout credits_layout() {
    // Both blocks are all zeros at load: the corridor relies on the zeros behind its banner.
    return {CreditsProgram::kStartTick, kTimeline, {{}, {}}, runtime::EndAction::none};
}

}  // namespace

struct CreditsProgram::Modules {
    explicit Modules(const runtime::SharedBlockRecords& blocks) : blocks(blocks) {}

    const runtime::SharedBlockRecords& blocks;
    FadeOutEffect fade_out;
    CorridorEffect corridor{blocks};
    ShadowLightsEffect shadow_lights;
    CreditsEffect credits{blocks};
};

CreditsProgram::CreditsProgram()
    : PartProgram(credits_layout()), modules_(std::make_unique<Modules>(shared_block_records())) {
    Modules& s = *modules_;
    set_modules({&s.fade_out, &s.corridor, &s.shadow_lights, &s.credits});
}

CreditsProgram::~CreditsProgram() = default;

}  // namespace parts::credits
