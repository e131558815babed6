#pragma once
#include <array>
#include <cstdint>

#include "parts/part4/window_routines.h"
#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"
#include "toolkit/row_table.h"
#include "toolkit/sine_table.h"

namespace parts::part4 {

// Part four's second window, in mode 13h straight into video memory: window_picture flips in
// toward the viewer about its horizontal centre line until it fills the screen; the brass
// frame_picture closes in from the edges, leaving a 100 x 100 window through which a region of
// the landscape scrolls, then travels along a circle while six routines show it in turn, each
// wiping up over the one before; the last puts the frame back and the palette fades out.
class LensWindowEffect final : public runtime::EffectModule {
  public:
    static constexpr uint16_t kFlipInEnd = 400;
    static constexpr uint16_t kLastTurn = 359;
    static constexpr uint16_t kCloseEnd = 450;
    static constexpr uint16_t kScrollEnd = 500;
    static constexpr uint16_t kRoutinesEnd = 1986;
    static constexpr uint16_t kFadeStart = 2000;
    static constexpr uint16_t kFadeEnd = 2063;
    static constexpr uint16_t kWindowOffset = 50 * 320 + 110;  // x 110..209, y 50..149
    static constexpr int kRoutineCount = 7;

    explicit LensWindowEffect(const runtime::SharedBlockRecords& blocks);

    // The picture's two left corners on the screen during the flip-in, tick t.
    struct Edge {
        int16_t x0, y0, x1, y1;
    };
    Edge flip_edge(uint16_t t) const;
    // The fade factor from tick 2000 on: 252 falling by 4 a tick to 0 at 2063, and 0 after.
    static uint8_t fade_factor(uint16_t t);
    // Half the width of the strips close_frame(n) copies at each side of a row.
    static uint16_t close_frame_half_strip(uint16_t n);

  private:
    void lens_window_init(pc::Machine& machine);
    void lens_window_frame(pc::Machine& machine, uint16_t local_tick);

    void flip_in(pc::Machine& machine, uint16_t t);
    void close_frame(pc::Machine& machine, uint16_t n);
    void scroll_window(pc::Machine& machine, uint16_t t);
    void window_routines_frame(pc::Machine& machine, uint16_t t);
    void closing_frame(pc::Machine& machine, uint16_t t);
    void clear_rows(pc::Machine& machine, int16_t first, int count);
    WindowSurfaces surfaces(pc::Machine& machine) const;

    const runtime::SharedBlockRecords& blocks_;
    toolkit::RowTable row_table_{320};
    toolkit::SineTable sine_;
    std::array<WindowRoutine, kRoutineCount> window_routines_;
    bool frame_closed_ = false;  // close_frame(50) drawn
    bool frame_copied_ = false;  // frame_picture copied whole at the end
};

}  // namespace parts::part4
