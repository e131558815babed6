#include "parts/part1/part1_program.h"

#include <array>

#include "art/part1.h"
#include "parts/part1/bouncing_picture_effect.h"
#include "parts/part1/diagonal_wipe_effect.h"
#include "parts/part1/final_picture_effect.h"
#include "parts/part1/gouraud_object_effect.h"
#include "parts/part1/parallax_zoom_effect.h"
#include "parts/part1/picture_flip_effect.h"
#include "parts/part1/quad_morph_effect.h"
#include "parts/part1/terrain_effect.h"
#include "parts/part1/title_spin_effect.h"

namespace parts::part1 {

namespace {

// Ticks relative to the start tick: end (exclusive), start, slot.
constexpr std::array<runtime::TimelineEntry, 10> kTimeline{{
    {800, 0, 4},       // gouraud object
    {900, 800, 8},     // diagonal wipe
    {1125, 900, 12},   // title spin
    {1700, 1125, 16},  // bouncing picture
    {2560, 1700, 20},  // picture flip
    {3460, 2560, 24},  // parallax zoom
    {3560, 3460, 28},  // quad morph
    {4528, 3560, 32},  // terrain
    {4728, 4528, 36},  // final picture
    runtime::kTimelineEnd,
}};

runtime::PartLayout part1_layout() {
    return {Part1Program::kStartTick,
            kTimeline,
            {{}, {art::part1::flip_picture()}},  // work buffer zeroed; flip_picture
            runtime::EndAction::copy_work_buffer};
}

}  // namespace

// The modules in window order; each reaches the shared blocks through the part's records.
struct Part1Program::Modules {
    explicit Modules(const runtime::SharedBlockRecords& blocks) : blocks(blocks) {}

    const runtime::SharedBlockRecords& blocks;
    GouraudObjectEffect gouraud_object{blocks};
    DiagonalWipeEffect diagonal_wipe;
    TitleSpinEffect title_spin{blocks};
    BouncingPictureEffect bouncing_picture{blocks};
    PictureFlipEffect picture_flip{blocks};
    ParallaxZoomEffect parallax_zoom{blocks};
    QuadMorphEffect quad_morph{blocks};
    TerrainEffect terrain{blocks};
    FinalPictureEffect final_picture{blocks};
};

Part1Program::Part1Program()
    : PartProgram(part1_layout()), modules_(std::make_unique<Modules>(shared_block_records())) {
    Modules& s = *modules_;
    set_modules({&s.gouraud_object, &s.diagonal_wipe, &s.title_spin, &s.bouncing_picture,
                 &s.picture_flip, &s.parallax_zoom, &s.quad_morph, &s.terrain, &s.final_picture});
}

Part1Program::~Part1Program() = default;

}  // namespace parts::part1
