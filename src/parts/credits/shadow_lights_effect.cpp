#include "parts/credits/shadow_lights_effect.h"

#include <algorithm>
#include <span>

#include "art/credits.h"
#include "pc/machine.h"
#include "runtime/music_clock.h"
#include "toolkit/latch_copy.h"
#include "toolkit/palette.h"
#include "toolkit/planar_pages.h"
#include "toolkit/retrace.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::credits {

namespace {

constexpr uint16_t kDrawingPage = 0x0000;
constexpr uint16_t kBounceTicks = 300;
constexpr uint16_t kSwingFrom = 700;
constexpr uint8_t kUnlit = 3;  // every component before the lights add theirs

LightTrack stored_track_a() {
    return {art::credits::light_a_blocks(), art::credits::light_a_block_offsets(),
            art::credits::light_a_frames()};
}

LightTrack stored_track_b() {
    return {art::credits::light_b_blocks(), art::credits::light_b_block_offsets(),
            art::credits::light_b_frames()};
}

void clear_page(pc::Machine& m, uint16_t page) {
    m.fill_bytes(toolkit::kVideoSegment, page, ShadowLightsEffect::kPageBytes, 0);
}

}  // namespace

ShadowLightsEffect::ShadowLightsEffect() : ShadowLightsEffect(stored_track_a(), stored_track_b()) {}

ShadowLightsEffect::ShadowLightsEffect(const LightTrack& light_a, const LightTrack& light_b)
    : EffectModule(runtime::EntryKind::run_once_entry, &ShadowLightsEffect::shadow_lights_init,
                   &ShadowLightsEffect::shadow_lights_frame),
      light_a_(light_a),
      light_b_(light_b) {}

uint16_t ShadowLightsEffect::display_offset(uint16_t t) {
    if (t < kBounceTicks) return uint16_t(art::credits::bounce_in_offsets()[t]);
    if (t < kSwingFrom) return 0;
    std::span<const int16_t> swing = art::credits::swing_out_offsets();
    return uint16_t(swing[std::min<size_t>(t - kSwingFrom, swing.size() - 1)]);
}

// All of video memory is cleared: whatever the display start shows beyond the display page is
// black.
void ShadowLightsEffect::shadow_lights_init(pc::Machine& m) {
    toolkit::set_unchained_mode(m);
}

void ShadowLightsEffect::shadow_lights_frame(pc::Machine& m, uint16_t t) {
    const uint16_t offset = display_offset(t);
    const LightStrengths strengths =
        LightStrengths::from_levels(runtime::read_music_clock(m).channel_level);

    // The start address goes in outside the retrace so that the coming retrace takes it up.
    toolkit::wait_retrace_end(m);
    toolkit::set_start_address(m, uint16_t(kDisplayPage + offset));
    toolkit::wait_retrace(m);
    show_last_frame(m);

    light_pass_a(m, light_a_, t, strengths, light_palette_);
    light_pass_b(m, light_b_, t, strengths, light_palette_);
}

// The frame the last call drew goes up with the colours built for it; the page and the
// palette then start afresh for this call's frame.
void ShadowLightsEffect::show_last_frame(pc::Machine& m) {
    toolkit::load_dac_block(m, 1, std::span<const uint8_t>(light_palette_).subspan(3));
    light_palette_.fill(kUnlit);
    uint8_t mode = toolkit::select_write_mode_1(m);
    toolkit::latch_copy(m, kDrawingPage, kDisplayPage, kPageBytes);
    toolkit::restore_graphics_mode(m, mode);
    clear_page(m, kDrawingPage);
}

}  // namespace parts::credits
