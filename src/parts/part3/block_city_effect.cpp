#include "parts/part3/block_city_effect.h"

#include <algorithm>
#include <cmath>

#include "parts/part3/face_normal.h"
#include "parts/part3/fill_wall_columns.h"
#include "parts/part3/work_buffer.h"
#include "pc/machine.h"
#include "toolkit/palette.h"
#include "toolkit/projection.h"
#include "toolkit/retrace.h"
#include "toolkit/rotation.h"
#include "toolkit/sine_table.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::part3 {

namespace {

constexpr uint16_t kRowBytes = 320;
constexpr int16_t kGround = 400;  // y of every box's foot; y grows downward
constexpr int16_t kViewDistance = 9000;
constexpr uint16_t kFadeEnd = 1000;  // u at which the fade reaches black
constexpr uint16_t kFadeTicks = 127;

struct Tower {
    int16_t x_min, x_max, z_min, z_max, height;
};
constexpr std::array<Tower, BlockCityEffect::kBoxes> kTowers{{
    {-3000, -1500, -3000, -1500, -200},
    {-500, 500, -3000, -2500, -200},
    {-1000, -500, -1500, -500, -200},
    {0, 1000, 2500, 3000, -200},
    {0, 1000, 1500, 2000, -200},
    {1500, 3000, 1500, 3000, -200},
    {-3000, -2000, 1000, 3000, -600},
    {-1500, -500, 2000, 3000, -600},
    {-1500, -500, 0, 1500, -600},
    {1500, 2500, -1500, -500, -600},
    {1500, 3000, 0, 1000, -600},
    {-3000, -2000, -1000, 0, -1000},
    {0, 1000, -2000, -500, -1000},
    {0, 1000, 0, 1000, -1000},
    {1500, 2500, -3000, -2000, -1000},
}};
// A box's sides by their pairs of top corners (a, c).
constexpr std::array<std::array<uint16_t, 2>, 4> kSidePairs{{{3, 2}, {2, 1}, {1, 0}, {0, 3}}};

constexpr uint8_t nearest(int numerator, int denominator) {
    return uint8_t((2 * numerator + denominator) / (2 * denominator));
}

// From `from` to `to` over `steps`, to the nearest integer (halves up).
constexpr uint8_t between(int from, int to, int step, int steps) {
    int d = to - from;
    return uint8_t(d >= 0 ? from + nearest(d * step, steps) : from - nearest(-d * step, steps));
}

constexpr std::array<uint8_t, 768> kPalette = [] {
    std::array<uint8_t, 768> p{};
    auto set = [&p](int colour, int r, int g, int b) {
        p[size_t(colour) * 3] = uint8_t(r);
        p[size_t(colour) * 3 + 1] = uint8_t(g);
        p[size_t(colour) * 3 + 2] = uint8_t(b);
    };
    for (int c = 1; c <= 31; ++c)  // sky: red and green rising, blue full
        set(c, between(11, 34, c - 1, 30), between(4, 30, c - 1, 30), 63);
    for (int j = 0; j < 32; ++j)  // ground
        set(32 + j, between(0, 13, j, 31), between(53, 43, j, 31), between(8, 26, j, 31));
    const int ends[3][3] = {{53, 57, 63}, {62, 63, 39}, {63, 46, 56}};
    for (int ramp = 0; ramp < 3; ++ramp)
        for (int j = 0; j < 64; ++j)
            set(64 * (ramp + 1) + j, nearest(ends[ramp][0] * j, 63), nearest(ends[ramp][1] * j, 63),
                nearest(ends[ramp][2] * j, 63));
    return p;
}();

const std::array<uint8_t, 200>& make_background_lines() {
    static const std::array<uint8_t, 200> lines = [] {
        std::array<uint8_t, 200> l{};
        for (int r = 0; r < 100; ++r)  // lightest at the horizon
            l[size_t(r)] = uint8_t(std::lround(1.0 + 30.0 * std::sin(0.9 * r * M_PI / 180.0)));
        for (int r = 100; r < 200; ++r) {  // ground, falling ever more slowly to 40
            double s = std::max(0.0, double(184 - r) / 84.0);
            l[size_t(r)] = uint8_t(40 + std::lround(22.0 * s * s));
        }
        return l;
    }();
    return lines;
}

const toolkit::SineTable kSine;

}  // namespace

BlockCityEffect::BlockCityEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry, &BlockCityEffect::block_city_init,
                   &BlockCityEffect::block_city_frame),
      blocks_(blocks) {
    for (uint16_t b = 0; b < kBoxes; ++b)
        for (size_t s = 0; s < kSidePairs.size(); ++s) {
            uint16_t a = uint16_t(8 * b + kSidePairs[s][0]), c = uint16_t(8 * b + kSidePairs[s][1]);
            faces_.corners[4 * b + s] = {a, c, uint16_t(c + 4), uint16_t(a + 4)};
            faces_.base_colour[4 * b + s] = uint8_t(64 * (b % 3 + 1));
        }
}

const std::array<uint8_t, 768>& BlockCityEffect::palette() {
    return kPalette;
}

const std::array<uint8_t, 200>& BlockCityEffect::background_lines() {
    return make_background_lines();
}

int16_t BlockCityEffect::city_scale(uint16_t u) {
    if (u < 200) return int16_t(u);
    if (u < 800) return 200;
    return int16_t(1000 - u);
}

std::array<uint8_t, 4> BlockCityEffect::corner_lights(uint16_t u) {
    std::array<uint8_t, 4> lights{};
    uint16_t a1 = uint16_t((u + 135) % 360);
    for (uint16_t k = 0; k < 4; ++k) {
        int16_t cosine = kSine.cos(uint16_t((a1 + 90 * k) % 360));
        int16_t high = int16_t((int32_t(cosine) * 86) >> 16);  // -43..42
        int8_t light = int8_t(uint8_t(high + 20));
        lights[k] = uint8_t(light < 0 ? 0 : light);
    }
    return lights;
}

void BlockCityEffect::block_city_init(pc::Machine& m) {
    toolkit::set_video_mode(m, 0x13);
    toolkit::load_dac_block(m, 0, kPalette);
    fill_background(toolkit::Segment::of(m, blocks_.shared_block_a()));
}

void BlockCityEffect::fill_background(toolkit::Segment work) const {
    const auto& lines = background_lines();
    for (uint16_t r = 0; r < 200; ++r) work.fill(uint16_t(r * kRowBytes), kRowBytes, lines[r]);
}

void BlockCityEffect::block_city_frame(pc::Machine& m, uint16_t t) {
    if (t < kIntroTicks) {
        block_city_intro(m, t);
        return;
    }
    // Past the window (an overtaken one) the scale turns negative and the sides could leave
    // the screen: the window's last frame, all black, is drawn instead.
    t = std::min(t, kLastTick);
    uint16_t u = uint16_t(t - kIntroTicks);
    int16_t scale = city_scale(u);
    int16_t depth_offset = int16_t(800 - 4 * scale);

    toolkit::wait_retrace(m);
    if (u >= kFadeEnd - kFadeTicks && u <= kFadeEnd) {
        std::array<uint8_t, 768> faded;
        toolkit::fade_palette(kPalette, uint8_t(2 * (kFadeEnd - u)), faded);
        toolkit::load_dac_block(m, 0, faded);
    }
    show_work_buffer(m, blocks_.shared_block_a());

    for (size_t b = 0; b < kBoxes; ++b) {
        const Tower& tower = kTowers[b];
        const std::array<int16_t, 4> xs{tower.x_min, tower.x_max, tower.x_max, tower.x_min};
        const std::array<int16_t, 4> zs{tower.z_max, tower.z_max, tower.z_min, tower.z_min};
        for (size_t c = 0; c < 4; ++c) {
            x_[8 * b + c] = x_[8 * b + 4 + c] = xs[c];
            z_[8 * b + c] = z_[8 * b + 4 + c] = zs[c];
            y_[8 * b + c] = tower.height;
            y_[8 * b + 4 + c] = kGround;
        }
    }
    std::array<uint8_t, 4> lights = corner_lights(u);
    toolkit::rotate_y({x_, y_, z_}, kPoints, kSine.angle(uint16_t(u % 360)));
    toolkit::sort_faces_by_depth(faces_.corners, z_, order_, keys_);
    block_city_project(scale, depth_offset);

    toolkit::Segment work = toolkit::Segment::of(m, blocks_.shared_block_a());
    fill_background(work);
    draw_walls(work, lights);
}

// The gradient opens from the centre line, one row up and one row down per tick.
void BlockCityEffect::block_city_intro(pc::Machine& m, uint16_t t) {
    toolkit::wait_retrace(m);
    if (t == 0) return;
    const auto& lines = background_lines();
    for (uint16_t r = uint16_t(100 - t); r < uint16_t(100 + t); ++r)
        m.fill_bytes(toolkit::kVideoSegment, uint16_t(r * kRowBytes), kRowBytes, lines[r]);
}

void BlockCityEffect::block_city_project(int16_t scale, int16_t depth_offset) {
    const int16_t tall_scale = int16_t(5 * scale);
    for (size_t i = 0; i < kPoints; ++i) {
        int16_t d = int16_t(z_[i] + kViewDistance);
        screen_x_[i] = toolkit::project_coordinate(x_[i], scale, d, 160);
        screen_y_[i] = toolkit::project_coordinate(y_[i], tall_scale, d, 100);
        x_[i] = int16_t(x_[i] >> 5);
        y_[i] = int16_t(y_[i] >> 4);
        z_[i] = int16_t(int16_t(z_[i] >> 5) + depth_offset);
    }
}

// A near corner is drawn near the middle of its ramp, a far one near its light value.
uint8_t BlockCityEffect::corner_colour(uint16_t vertex, uint8_t base,
                                       const std::array<uint8_t, 4>& lights) const {
    int16_t depth = std::min<int16_t>(int16_t(int16_t(z_[vertex] + 436) >> 3), 127);
    int16_t light = int16_t(lights[vertex % 4] - 32);
    int16_t shade = int16_t(int16_t(low_byte(light) * low_byte(depth)) >> 7);
    return uint8_t(base + 32 + shade);
}

void BlockCityEffect::draw_walls(toolkit::Segment work, const std::array<uint8_t, 4>& lights) {
    for (uint16_t f : order_) {
        const toolkit::QuadFace& q = faces_.corners[f];
        toolkit::ScreenVertex p0{screen_x_[q[0]], screen_y_[q[0]]};
        toolkit::ScreenVertex p1{screen_x_[q[1]], screen_y_[q[1]]};
        toolkit::ScreenVertex p2{screen_x_[q[2]], screen_y_[q[2]]};
        if (screen_cross(p0, p1, p2) <= 0) continue;
        uint8_t base = faces_.base_colour[f];
        fill_wall_columns(work, {p0.x, p0.y, screen_y_[q[3]], corner_colour(q[0], base, lights)},
                          {p1.x, p1.y, p2.y, corner_colour(q[1], base, lights)});
    }
}

}  // namespace parts::part3
