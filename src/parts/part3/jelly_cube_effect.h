#pragma once
#include <array>
#include <cstdint>

#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"
#include "toolkit/segment.h"

namespace parts::part3 {

// Window 5, mode 13h with the work buffer in shared_block_a: a texture-mapped cube grows from
// a point while it tumbles, settles at a 45-degree turn, drops, lands and wobbles like jelly,
// jumps, drops and wobbles again, and shrinks away. Each face is lit by one brightness level
// from its normal through a translation row of shade_table; the wobble is a table of texture
// row mappings copied into the sides' row table.
class JellyCubeEffect final : public runtime::EffectModule {
  public:
    static constexpr int kTextureWidth = 128;
    static constexpr int kTextureRows = 384;  // sides, top, bottom: 128 rows each
    static constexpr int kWobbleFrames = 100;
    static constexpr int kShadeLevels = 32;
    static constexpr uint16_t kLastTick = 669;

    struct Face {
        std::array<uint16_t, 4> corners;
        std::array<int16_t, 4> u, v;
    };

    explicit JellyCubeEffect(const runtime::SharedBlockRecords& blocks);

    static const std::array<uint8_t, 768>& palette();
    // Row L, entry k: brightness k AND 63 scaled by L/32, ramp k AND C0h kept.
    static const std::array<std::array<uint8_t, 256>, kShadeLevels>& shade_table();
    // Entry k: the square root of k to the nearest integer, k < 512.
    static const std::array<uint8_t, 512>& sqrt_small_table();
    static const std::array<Face, 6>& faces();
    static const std::array<int16_t, 20>& fall_table();

    static int16_t cube_size(uint16_t t);
    // The brightness level of a face from three screen corners (x, y, z): 0 when it is not
    // drawn (turned away, or too dim).
    static uint8_t face_level(const std::array<int16_t, 3>& p0, const std::array<int16_t, 3>& p1,
                              const std::array<int16_t, 3>& p3);

    int16_t cube_drop() const { return cube_drop_; }
    const std::array<uint16_t, kTextureRows>& texture_rows() const { return texture_rows_; }

  private:
    void jelly_cube_init(pc::Machine& machine);
    void jelly_cube_frame(pc::Machine& machine, uint16_t local_tick);
    void jelly_cube_drop(uint16_t t);
    void copy_wobble_frame(uint16_t frame);
    void reset_side_rows();
    void jelly_cube_project();
    void jelly_cube_draw_face(toolkit::Segment work, const Face& face);

    const runtime::SharedBlockRecords& blocks_;
    std::array<uint16_t, kTextureRows> texture_rows_{};
    std::array<int16_t, 8> x_{}, y_{}, z_{};
    std::array<int16_t, 8> screen_x_{}, screen_y_{}, screen_z_{};
    int16_t cube_size_ = 0;
    int16_t cube_drop_ = 0;
    bool wobble_reset_ = false;
};

}  // namespace parts::part3
