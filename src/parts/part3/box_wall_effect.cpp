#include "parts/part3/box_wall_effect.h"

#include <algorithm>

#include "art/part3.h"
#include "parts/part3/face_normal.h"
#include "parts/part3/quicksort_faces.h"
#include "pc/machine.h"
#include "toolkit/approx_sqrt.h"
#include "toolkit/latch_copy.h"
#include "toolkit/palette.h"
#include "toolkit/planar_span.h"
#include "toolkit/projection.h"
#include "toolkit/retrace.h"
#include "toolkit/rotation.h"
#include "toolkit/sine_table.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::part3 {

namespace {

constexpr uint16_t kPageBytes = 16000;
constexpr uint16_t kPlanarRow = 80;
constexpr uint16_t kSlidePage = 0x8000;  // holds the one render of the slide-in
constexpr uint16_t kShownPage = 0x0000;
constexpr int16_t kBoxSize = 1000;
constexpr toolkit::Projection kWallProjection{150, 10000, 160, 100};

// One corner of a group's quad: the box's higher column (B) or lower (A), higher row (W) or
// lower (U), and the layer.
struct Corner {
    bool higher_column;
    bool higher_row;
    int layer;
};
constexpr Corner kA_U_0{false, false, 0}, kB_U_0{true, false, 0}, kB_W_0{true, true, 0},
    kA_W_0{false, true, 0}, kA_U_1{false, false, 1}, kB_U_1{true, false, 1}, kB_W_1{true, true, 1},
    kA_W_1{false, true, 1};

// The four corners of each orientation group's quads, in their stored order.
constexpr std::array<std::array<Corner, 4>, BoxWallEffect::kGroups> kGroupCorners{{
    {kA_U_0, kB_U_0, kB_W_0, kA_W_0},  // layer-0 face
    {kB_U_0, kB_U_1, kB_W_1, kB_W_0},  // higher-column side
    {kA_U_0, kA_U_1, kB_U_1, kB_U_0},  // lower-row side
    {kA_W_0, kB_W_0, kB_W_1, kA_W_1},  // higher-row side
    {kA_U_0, kA_W_0, kA_W_1, kA_U_1},  // lower-column side
    {kB_U_1, kA_U_1, kA_W_1, kB_W_1},  // layer-1 face
}};

// Colour i (0..63): ((i + 1) div 3, 25i/63, i); colour 64 + j: (j, 13j/63, 43j/63), to the
// nearest integer (none of these falls on a half).
constexpr uint8_t nearest(int numerator, int denominator) {
    return uint8_t((2 * numerator + denominator) / (2 * denominator));
}
constexpr std::array<uint8_t, 384> kPalette = [] {
    std::array<uint8_t, 384> p{};
    for (int i = 0; i < 64; ++i) {
        p[size_t(i) * 3] = uint8_t((i + 1) / 3);
        p[size_t(i) * 3 + 1] = nearest(25 * i, 63);
        p[size_t(i) * 3 + 2] = uint8_t(i);
        p[size_t(64 + i) * 3] = uint8_t(i);
        p[size_t(64 + i) * 3 + 1] = nearest(13 * i, 63);
        p[size_t(64 + i) * 3 + 2] = nearest(43 * i, 63);
    }
    return p;
}();

const toolkit::SineTable kSine;

}  // namespace

BoxWallEffect::BoxWallEffect()
    : EffectModule(runtime::EntryKind::run_once_entry, &BoxWallEffect::box_wall_init,
                   &BoxWallEffect::box_wall_frame) {
    pages_.display_start = kShownPage;
    pages_.draw_page = kSlidePage;
    pages_.display_ring = {kSlidePage, kShownPage};
    pages_.draw_ring = {kShownPage, kSlidePage};
}

const std::array<uint8_t, 384>& BoxWallEffect::palette() {
    return kPalette;
}

int16_t BoxWallEffect::box_gap(uint16_t render_time) {
    uint16_t k = uint16_t((render_time / 2) % 80);
    if (k > 40) k = uint16_t(80 - k);
    return int16_t(16 * k);
}

uint8_t BoxWallEffect::quad_colour(uint16_t quad) const {
    return group_colours_[art::part3::colour_slot_table()[quad]];
}

void BoxWallEffect::box_wall_init(pc::Machine& m) {
    toolkit::set_unchained_mode(m);
    toolkit::load_dac_block(m, 0, kPalette);
    for (int g = 0; g < kGroups; ++g)
        for (int j = 0; j < 7; ++j)
            for (int i = 0; i < 11; ++i) {
                toolkit::QuadFace& quad = quads_[size_t(g * kBoxes + j * 11 + i)];
                for (size_t c = 0; c < 4; ++c) {
                    const Corner& corner = kGroupCorners[size_t(g)][c];
                    quad[c] = lattice_index(2 * i + corner.higher_column, 2 * j + corner.higher_row,
                                            corner.layer);
                }
            }
}

void BoxWallEffect::box_wall_frame(pc::Machine& m, uint16_t t) {
    if (t & 1) return;
    uint16_t step = uint16_t(t / 2);
    if (step < kSlideSteps)
        box_wall_slide_in(m, step);
    else
        box_wall_animate(m, step);
}

// The one render enters the shown page from the right edge, four pixels (one byte column) per
// step, all four planes at a time through the latches.
void BoxWallEffect::box_wall_slide_in(pc::Machine& m, uint16_t step) {
    if (!first_render_done_) {
        first_render_done_ = true;
        box_wall_render(m, kFirstRender);
    }
    toolkit::wait_retrace(m);
    uint8_t mode = toolkit::select_write_mode_1(m);
    uint16_t w = uint16_t(std::clamp(int(step) - 10, 0, int(kPlanarRow)));
    for (uint16_t row = 0; row < 200; ++row) {
        uint16_t line = uint16_t(row * kPlanarRow);
        toolkit::latch_copy(m, uint16_t(kSlidePage + line),
                            uint16_t(kShownPage + line + kPlanarRow - w), w);
    }
    toolkit::restore_graphics_mode(m, mode);
}

void BoxWallEffect::box_wall_animate(pc::Machine& m, uint16_t step) {
    if (step >= kLiftStart) wall_lift_ = int16_t(step - kLiftStart);
    pages_.flip_pages();
    toolkit::wait_retrace_end(m);
    toolkit::set_start_address(m, pages_.display_start);
    toolkit::wait_retrace(m);
    box_wall_render(m, uint16_t(step + kRenderAhead));
}

void BoxWallEffect::box_wall_render(pc::Machine& m, uint16_t render_time) {
    build_lattice(box_gap(render_time));
    toolkit::PointArrays points{x_, y_, z_};
    toolkit::SinCos angle = kSine.angle(uint16_t(render_time % 360));
    toolkit::rotate_z(points, kPoints, angle);
    toolkit::rotate_y(points, kPoints, angle);
    quad_depth_keys();
    toolkit::Projection projection = kWallProjection;
    projection.centre_y = int16_t(projection.centre_y - wall_lift_);
    toolkit::project_points(points, kPoints, projection, screen_x_, screen_y_);
    box_wall_shade();
    cull_quads();
    quicksort_faces(std::span(visible_keys_).first(visible_count_),
                    std::span(visible_).first(visible_count_));
    clear_draw_page(m);
    draw_visible_quads(m);
}

// Boxes 1000 units along each axis, g apart, the wall centred on the origin.
void BoxWallEffect::build_lattice(int16_t gap) {
    std::array<int16_t, kColumns> column_x{};
    std::array<int16_t, kRows> row_y{};
    column_x[0] = int16_t(-(5 * gap + 5500));
    for (int c = 1; c < kColumns; ++c)
        column_x[size_t(c)] = int16_t(column_x[size_t(c - 1)] + (c % 2 ? kBoxSize : gap));
    row_y[0] = int16_t(-(3 * gap + 3500));
    for (int r = 1; r < kRows; ++r)
        row_y[size_t(r)] = int16_t(row_y[size_t(r - 1)] + (r % 2 ? kBoxSize : gap));
    for (int layer = 0; layer < kLayers; ++layer)
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                uint16_t v = lattice_index(c, r, layer);
                x_[v] = column_x[size_t(c)];
                y_[v] = row_y[size_t(r)];
                z_[v] = int16_t(layer == 0 ? 500 : -500);
            }
}

void BoxWallEffect::quad_depth_keys() {
    for (size_t q = 0; q < kQuads; ++q) {
        uint16_t sum = 0;
        for (uint16_t v : quads_[q]) sum = uint16_t(sum + uint16_t(z_[v]));
        keys_[q] = int16_t(-int16_t(sum));
        order_[q] = uint16_t(q);
    }
}

// One shade per orientation group, from the group's quad of box (0, 0): brightest for a side
// turned straight to the viewer, the darkest colour for one turned away.
void BoxWallEffect::box_wall_shade() {
    for (int g = 0; g < kGroups; ++g) {
        const toolkit::QuadFace& quad = quads_[size_t(g * kBoxes)];
        auto corner = [&](int c) {
            uint16_t v = quad[size_t(c)];
            return Vector16{x_[v], y_[v], z_[v]};
        };
        Vector16 p0 = corner(0);
        Vector16 normal =
            byte_cross(shifted_difference(corner(1), p0, 4), shifted_difference(corner(2), p0, 4));
        uint8_t shade = kDarkest;
        if (normal.z < 0) {
            uint32_t q = squared_length(normal);
            uint8_t length = toolkit::approx_sqrt(uint16_t(q >> 8));
            shade = uint8_t(kDarkest + (2 * uint32_t(magnitude(normal.z))) / length);
        }
        group_colours_[size_t(2 * g)] = shade;
        group_colours_[size_t(2 * g + 1)] = uint8_t(shade + 64);
    }
}

void BoxWallEffect::cull_quads() {
    visible_count_ = 0;
    for (uint16_t q : order_) {
        const toolkit::QuadFace& quad = quads_[q];
        toolkit::ScreenVertex p0{screen_x_[quad[0]], screen_y_[quad[0]]};
        toolkit::ScreenVertex p1{screen_x_[quad[1]], screen_y_[quad[1]]};
        toolkit::ScreenVertex p2{screen_x_[quad[2]], screen_y_[quad[2]]};
        if (screen_cross(p0, p1, p2) < 0) {
            visible_[visible_count_] = q;
            visible_keys_[visible_count_] = keys_[q];
            ++visible_count_;
        }
    }
}

void BoxWallEffect::clear_draw_page(pc::Machine& m) {
    toolkit::set_map_mask(m, 0x0F);
    m.fill_bytes(toolkit::kVideoSegment, pages_.draw_page, kPageBytes, 0);
}

void BoxWallEffect::draw_visible_quads(pc::Machine& m) {
    for (uint16_t q : visible_quads()) {
        const toolkit::QuadFace& quad = quads_[q];
        polygon_.set({{screen_x_[quad[0]], screen_y_[quad[0]]},
                      {screen_x_[quad[1]], screen_y_[quad[1]]},
                      {screen_x_[quad[2]], screen_y_[quad[2]]},
                      {screen_x_[quad[3]], screen_y_[quad[3]]}});
        toolkit::fill_polygon(m, polygon_, pages_.draw_page, quad_colour(q));
        toolkit::set_map_mask(m, 0x0F);
    }
}

}  // namespace parts::part3
