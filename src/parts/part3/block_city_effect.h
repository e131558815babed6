#pragma once
#include <array>
#include <cstdint>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"
#include "toolkit/quad_depth_sort.h"
#include "toolkit/segment.h"

namespace parts::part3 {

// Window 3, mode 13h with the work buffer in shared_block_a: a sky-and-ground gradient opens
// from the centre line; then fifteen tower blocks turn about the vertical axis over it, zoom
// in, hold and zoom out, lit by a light that circles them, and the palette fades to black at the
// end. Only the towers' sides are drawn, column by column, shaded in vertical bands. Every frame
// shown is the one composed in the call before.
class BlockCityEffect final : public runtime::EffectModule {
  public:
    static constexpr int kBoxes = 15;
    static constexpr int kPoints = 8 * kBoxes;  // 120
    static constexpr int kFaces = 4 * kBoxes;   // 60
    static constexpr uint16_t kIntroTicks = 100;
    static constexpr uint16_t kLastTick = 1099;

    explicit BlockCityEffect(const runtime::SharedBlockRecords& blocks);

    static const std::array<uint8_t, 768>& palette();
    // The colour of each screen row: sky above the centre line, ground below.
    static const std::array<uint8_t, 200>& background_lines();
    // city_scale s for u = t - 100.
    static int16_t city_scale(uint16_t u);
    // I[0..3], the light on each top-corner position of a box at u.
    static std::array<uint8_t, 4> corner_lights(uint16_t u);

  private:
    struct WallFaces {
        std::array<toolkit::QuadFace, kFaces> corners{};  // top a, top c, bottom c, bottom a
        std::array<uint8_t, kFaces> base_colour{};
    };

    void block_city_init(pc::Machine& machine);
    void block_city_frame(pc::Machine& machine, uint16_t local_tick);
    void block_city_intro(pc::Machine& machine, uint16_t t);
    void block_city_project(int16_t scale, int16_t depth_offset);
    void draw_walls(toolkit::Segment work, const std::array<uint8_t, 4>& lights);
    uint8_t corner_colour(uint16_t vertex, uint8_t base,
                          const std::array<uint8_t, 4>& lights) const;
    void fill_background(toolkit::Segment work) const;

    const runtime::SharedBlockRecords& blocks_;
    WallFaces faces_;
    std::array<int16_t, kPoints> x_{}, y_{}, z_{};
    std::array<int16_t, kPoints> screen_x_{}, screen_y_{};
    std::array<uint16_t, kFaces> order_{};
    std::array<int16_t, kFaces> keys_{};
};

}  // namespace parts::part3
