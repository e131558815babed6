#include "parts/part3/part3_program.h"

#include <array>

#include "parts/part3/block_city_effect.h"
#include "parts/part3/box_wall_effect.h"
#include "parts/part3/fade_to_black_effect.h"
#include "parts/part3/jelly_cube_effect.h"
#include "parts/part3/mesh_morph_effect.h"
#include "parts/part3/picture_popup_effect.h"

namespace parts::part3 {

namespace {

// Ticks relative to the start tick: end (exclusive), start, slot.
constexpr std::array<runtime::TimelineEntry, 7> kTimeline{{
    {255, 0, 4},       // fade to black
    {1775, 255, 8},    // box wall
    {2875, 1775, 12},  // block city
    {3665, 2875, 16},  // mesh morph
    {4335, 3665, 20},  // jelly cube
    {4475, 4335, 24},  // picture pop-up
    runtime::kTimelineEnd,
}};

runtime::PartLayout part3_layout() {
    // One scratch block: every user writes it before it reads it.
    return {Part3Program::kStartTick, kTimeline, {{}}, runtime::EndAction::none};
}

}  // namespace

struct Part3Program::Modules {
    explicit Modules(const runtime::SharedBlockRecords& blocks) : blocks(blocks) {}

    const runtime::SharedBlockRecords& blocks;
    FadeToBlackEffect fade_to_black;
    BoxWallEffect box_wall;
    BlockCityEffect block_city{blocks};
    MeshMorphEffect mesh_morph{blocks};
    JellyCubeEffect jelly_cube{blocks};
    PicturePopupEffect picture_popup{blocks};
};

Part3Program::Part3Program()
    : PartProgram(part3_layout()), modules_(std::make_unique<Modules>(shared_block_records())) {
    Modules& s = *modules_;
    set_modules({&s.fade_to_black, &s.box_wall, &s.block_city, &s.mesh_morph, &s.jelly_cube,
                 &s.picture_popup});
}

Part3Program::~Part3Program() = default;

}  // namespace parts::part3
