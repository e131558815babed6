#include "parts/part4/part4_program.h"

#include <array>

#include "art/part4.h"
#include "parts/part4/hex_tunnel_effect.h"
#include "parts/part4/lens_window_effect.h"
#include "parts/part4/octagon_tunnel_effect.h"
#include "parts/part4/picture_unfold_effect.h"
#include "parts/part4/quad_swing_effect.h"
#include "parts/part4/rect_tunnel_effect.h"
#include "parts/part4/rect_tunnel_follow_effect.h"

namespace parts::part4 {

namespace {

// Ticks relative to the start tick: end (exclusive), start, slot.
constexpr std::array<runtime::TimelineEntry, 8> kTimeline{{
    {70, 0, 4},        // quad swing
    {2134, 70, 8},     // lens window
    {2734, 2134, 12},  // hexagon tunnel
    {3234, 2734, 16},  // octagon tunnel
    {3920, 3234, 20},  // rectangle tunnel
    {4764, 3920, 24},  // rectangle tunnel with following camera
    {5014, 4764, 28},  // picture unfold
    runtime::kTimelineEnd,
}};
static_assert(Part4Program::kStartTick + kTimeline[kTimeline.size() - 2].end ==
              Part4Program::kEndTick);

runtime::PartLayout part4_layout() {
    return {Part4Program::kStartTick,
            kTimeline,
            {{art::part4::window_picture()}, {art::part4::frame_picture()}},
            runtime::EndAction::final_frame_call};
}

}  // namespace

struct Part4Program::Modules {
    explicit Modules(const runtime::SharedBlockRecords& blocks) : blocks(blocks) {}

    const runtime::SharedBlockRecords& blocks;
    QuadSwingEffect quad_swing;
    LensWindowEffect lens_window{blocks};
    HexTunnelEffect hex_tunnel{blocks};
    OctagonTunnelEffect octagon_tunnel;
    RectTunnelEffect rect_tunnel;
    RectTunnelFollowEffect rect_tunnel_follow;
    PictureUnfoldEffect picture_unfold{blocks};
};

Part4Program::Part4Program()
    : PartProgram(part4_layout()), modules_(std::make_unique<Modules>(shared_block_records())) {
    Modules& s = *modules_;
    set_modules({&s.quad_swing, &s.lens_window, &s.hex_tunnel, &s.octagon_tunnel, &s.rect_tunnel,
                 &s.rect_tunnel_follow, &s.picture_unfold});
}

Part4Program::~Part4Program() = default;

}  // namespace parts::part4
