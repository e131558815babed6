#include "parts/part2/part2_program.h"

#include <array>

#include "art/part2.h"
#include "parts/part2/clipped_star_effect.h"
#include "parts/part2/palette_crossfade_effect.h"
#include "parts/part2/trail_object_effect.h"
#include "parts/part2/vertical_unfold_effect.h"

namespace parts::part2 {

namespace {

// Ticks relative to the start tick: end (exclusive), start, slot.
constexpr std::array<runtime::TimelineEntry, 5> kTimeline{{
    {255, 0, 4},       // palette cross-fade
    {1255, 255, 8},    // clipped star
    {2455, 1255, 12},  // trail object
    {2605, 2455, 16},  // vertical unfold
    runtime::kTimelineEnd,
}};

runtime::PartLayout part2_layout() {
    return {Part2Program::kStartTick,
            kTimeline,
            {{art::part2::figure_picture()}},  // figure_picture's PaletteImage, then zeros
            runtime::EndAction::final_frame_call};
}

}  // namespace

struct Part2Program::Modules {
    explicit Modules(const runtime::SharedBlockRecords& blocks) : blocks(blocks) {}

    const runtime::SharedBlockRecords& blocks;
    PaletteCrossfadeEffect palette_crossfade;
    ClippedStarEffect clipped_star{blocks};
    TrailObjectEffect trail_object{blocks};
    VerticalUnfoldEffect vertical_unfold{blocks};
};

Part2Program::Part2Program()
    : PartProgram(part2_layout()), modules_(std::make_unique<Modules>(shared_block_records())) {
    Modules& s = *modules_;
    set_modules({&s.palette_crossfade, &s.clipped_star, &s.trail_object, &s.vertical_unfold});
}

Part2Program::~Part2Program() = default;

}  // namespace parts::part2
