#include "parts/part3/mesh_morph_effect.h"

#include <algorithm>
#include <cmath>

#include "art/part3.h"
#include "parts/part3/face_normal.h"
#include "pc/machine.h"
#include "toolkit/approx_sqrt.h"
#include "toolkit/fixed_step.h"
#include "toolkit/latch_copy.h"
#include "toolkit/mean_depth_sort.h"
#include "toolkit/palette.h"
#include "toolkit/planar_span.h"
#include "toolkit/projection.h"
#include "toolkit/retrace.h"
#include "toolkit/rle.h"
#include "toolkit/rotation.h"
#include "toolkit/sine_table.h"
#include "toolkit/unchained_mode.h"
#include "toolkit/vga_ports.h"

namespace parts::part3 {

namespace {

constexpr uint16_t kPageBytes = 16000;
constexpr uint16_t kPlanarRow = 80;
constexpr uint16_t kPictureColours = 128;  // the picture is drawn in colours 128 and up
constexpr uint16_t kMorphStart = 420, kMorphEnd = 548, kGrowStart = 585;
constexpr uint16_t kSlideTicks = 100;
constexpr int16_t kViewDistance = 5000;

double radians(double degrees) {
    return degrees * M_PI / 180.0;
}
int16_t nearest(double v) {
    return int16_t(std::lround(v));
}

// Ring j at height y(j) with radius rho(j); point k of a ring at 126 + 36k degrees.
template <class Height, class Radius>
MeshMorphEffect::Shape make_shape(Height height, Radius radius) {
    MeshMorphEffect::Shape s;
    for (int j = 0; j < MeshMorphEffect::kRings; ++j)
        for (int k = 0; k < MeshMorphEffect::kRingPoints; ++k) {
            size_t v = size_t(10 * j + k);
            double angle = radians(126.0 + 36.0 * k);
            s.x[v] = nearest(radius(j) * std::cos(angle));
            s.y[v] = nearest(height(j));
            s.z[v] = nearest(radius(j) * std::sin(angle));
        }
    return s;
}

// Colours 0..63: a green ramp for the faces.
constexpr std::array<uint8_t, 192> kFaceRamp = [] {
    std::array<uint8_t, 192> p{};
    for (int i = 0; i < 64; ++i) {
        p[size_t(i) * 3] = uint8_t((80 * i + 63) / 126);
        p[size_t(i) * 3 + 1] = uint8_t(i);
        p[size_t(i) * 3 + 2] = uint8_t((16 * i + 63) / 126);
    }
    return p;
}();

const toolkit::SineTable kSine;

}  // namespace

MeshMorphEffect::MeshMorphEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry, &MeshMorphEffect::mesh_morph_init,
                   &MeshMorphEffect::mesh_morph_frame),
      blocks_(blocks) {}

const MeshMorphEffect::Shape& MeshMorphEffect::ball() {
    static const Shape shape =
        make_shape([](int j) { return 700.0 * std::cos(radians(180.0 * j / 7.0)); },
                   [](int j) { return 700.0 * std::sin(radians(180.0 * j / 7.0)); });
    return shape;
}

const MeshMorphEffect::Shape& MeshMorphEffect::torus() {
    static const Shape shape =
        make_shape([](int j) { return 300.0 * std::cos(radians(45.0 * j)); },
                   [](int j) { return 1000.0 + 300.0 * std::sin(radians(45.0 * j)); });
    return shape;
}

// A swing of period 320 ticks whose size falls in a straight line to 0 at t = 650.
const std::array<int16_t, 650>& MeshMorphEffect::swing_table() {
    static const std::array<int16_t, 650> table = [] {
        std::array<int16_t, 650> s{};
        for (size_t t = 0; t < s.size(); ++t)
            s[t] = nearest(500.0 * (650.0 - double(t)) / 650.0 *
                           std::sin(radians((double(t) - 10.0) * 1.125)));
        return s;
    }();
    return table;
}

// The squashed picture's top row: a smooth half wave from -8 up to -100 (above the screen, the
// picture stretched) and back to 0 at u = 97, then down to row 195 in steps of 4 or 5.
const std::array<int16_t, MeshMorphEffect::kSquashTicks>& MeshMorphEffect::squash_top_table() {
    static const std::array<int16_t, kSquashTicks> table = [] {
        std::array<int16_t, kSquashTicks> s{};
        constexpr double kLead = 2.54;  // where the wave starts before u = 0, so that u 0 is -8
        for (int u = 0; u <= 97; ++u)
            s[size_t(u)] =
                int16_t(-std::lround(100.0 * std::sin(M_PI * (u + kLead) / (97 + kLead))));
        for (int u = 98; u < kSquashTicks; ++u)
            s[size_t(u)] = int16_t(4 + std::lround(191.0 * (u - 98) / 41.0));
        return s;
    }();
    return table;
}

const std::array<toolkit::QuadFace, MeshMorphEffect::kFaces>& MeshMorphEffect::faces() {
    static const std::array<toolkit::QuadFace, kFaces> table = [] {
        std::array<toolkit::QuadFace, kFaces> f{};
        for (uint16_t j = 0; j < kRings; ++j)
            for (uint16_t k = 0; k < kRingPoints; ++k) {
                uint16_t next_k = uint16_t((k + 1) % kRingPoints);
                uint16_t next_j = uint16_t((j + 1) % kRings);
                f[10 * j + k] = {uint16_t(10 * j + k), uint16_t(10 * j + next_k),
                                 uint16_t(10 * next_j + next_k), uint16_t(10 * next_j + k)};
            }
        return f;
    }();
    return table;
}

void MeshMorphEffect::mesh_morph_init(pc::Machine& m) {
    toolkit::set_unchained_mode(m);
    toolkit::load_dac_block(m, 0, kFaceRamp);
    toolkit::Segment block = toolkit::Segment::of(m, blocks_.shared_block_a());
    toolkit::rle_unpack(toolkit::RleStream::of(art::part3::morph_picture()), block, 0);
    std::array<uint8_t, 3 * kPictureColours> colours;
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = block.read8(uint16_t(i));
    toolkit::load_dac_block(m, uint8_t(kPictureColours), colours);
    load_picture_planes(m);
}

// Pixel 4k + p of the picture goes to byte k of plane p from 8000h, in colours 128 and up.
void MeshMorphEffect::load_picture_planes(pc::Machine& m) {
    toolkit::Segment block = toolkit::Segment::of(m, blocks_.shared_block_a());
    toolkit::Segment screen = toolkit::Segment::of(m, toolkit::kVideoSegment);
    for (uint16_t p = 0; p < 4; ++p) {
        toolkit::set_map_mask(m, uint8_t(1 << p));
        uint16_t source = uint16_t(toolkit::PaletteImage::kPixelOffset + p);
        screen.write_run_reading(block, kPicturePlanes, kPageBytes, [&](uint32_t) {
            uint8_t pixel = block.read8(source);
            source = uint16_t(source + 4);
            return uint8_t(pixel + kPictureColours);
        });
    }
    toolkit::set_map_mask(m, 0x0F);
}

// The page drawn by the call before is shown from this retrace on.
void MeshMorphEffect::show_page(pc::Machine& m) {
    pages_.flip_pages();
    toolkit::wait_retrace_end(m);
    toolkit::set_start_address(m, pages_.display_start);
    toolkit::wait_retrace(m);
}

void MeshMorphEffect::mesh_morph_frame(pc::Machine& m, uint16_t t) {
    if (t >= kSquashStart) {
        // Past the window (an overtaken one) the squash would read past its table: the band
        // of the window's last tick is drawn instead.
        mesh_morph_squash(m, std::min<uint16_t>(uint16_t(t - kSquashStart), kSquashTicks - 1));
        return;
    }
    show_page(m);
    uint16_t scale = shape_for(t);
    toolkit::PointArrays points{x_, y_, z_};
    toolkit::SinCos angle = kSine.angle(uint16_t(t % 360));
    toolkit::rotate_z(points, kPoints, angle);
    toolkit::rotate_y(points, kPoints, angle);
    int16_t swing = int16_t(2 * swing_table()[t]);
    for (int16_t& x : x_) x = int16_t(x + swing);
    sort_faces();
    mesh_morph_project(int16_t(scale));
    draw_background(m, t);
    draw_faces(m);
}

// The ball, the morph from ball to torus, or the torus, into the working arrays; returns the
// scale S.
uint16_t MeshMorphEffect::shape_for(uint16_t t) {
    const Shape& a = ball();
    const Shape& b = torus();
    if (t <= kMorphStart) {
        x_ = a.x, y_ = a.y, z_ = a.z;
        return uint16_t(4 * std::min<uint16_t>(t, 128));
    }
    if (t < kMorphEnd) {
        int32_t step = t - kMorphStart;
        auto morph = [step](int16_t from, int16_t to) {
            return int16_t(from + int32_t(to - from) * step / 128);
        };
        for (size_t i = 0; i < kPoints; ++i) {
            x_[i] = morph(a.x[i], b.x[i]);
            y_[i] = morph(a.y[i], b.y[i]);
            z_[i] = morph(a.z[i], b.z[i]);
        }
        return 512;
    }
    x_ = b.x, y_ = b.y, z_ = b.z;
    return uint16_t(512 + 16 * std::max(0, int(t) - kGrowStart));
}

// Key = the mean of the four corners' z, farthest first, equal keys in record order.
void MeshMorphEffect::sort_faces() {
    const auto& table = faces();
    for (uint16_t f = 0; f < kFaces; ++f) {
        keys_[f] = toolkit::mean_depth(z_, table[f]);
        order_[f] = f;
    }
    toolkit::sort_by_descending_key(keys_, order_);
}

void MeshMorphEffect::mesh_morph_project(int16_t scale) {
    for (size_t i = 0; i < kPoints; ++i) {
        int16_t d = int16_t(z_[i] + kViewDistance);
        screen_x_[i] = toolkit::project_coordinate(x_[i], scale, d, 160);
        screen_y_[i] = toolkit::project_coordinate(y_[i], scale, d, 100);
        x_[i] = int16_t(x_[i] >> 3);
        y_[i] = int16_t(y_[i] >> 3);
        z_[i] = int16_t(z_[i] >> 3);
    }
}

// Until t = 100 the copy starts below the picture's top, so the picture slides down from the
// top edge two rows per tick with clear video memory below it.
void MeshMorphEffect::draw_background(pc::Machine& m, uint16_t t) {
    uint16_t offset = t < kSlideTicks ? uint16_t((kSlideTicks - t) * 2 * kPlanarRow) : 0;
    toolkit::set_map_mask(m, 0x0F);
    uint8_t mode = toolkit::select_write_mode_1(m);
    toolkit::latch_copy(m, uint16_t(kPicturePlanes + offset), pages_.draw_page, kPageBytes);
    toolkit::restore_graphics_mode(m, mode);
}

uint8_t MeshMorphEffect::mesh_morph_shade(const std::array<int16_t, 3>& p0,
                                          const std::array<int16_t, 3>& p1,
                                          const std::array<int16_t, 3>& p2) {
    Vector16 v0{p0[0], p0[1], p0[2]};
    Vector16 n = byte_cross(shifted_difference({p1[0], p1[1], p1[2]}, v0, 0),
                            shifted_difference({p2[0], p2[1], p2[2]}, v0, 0));
    if (n.z >= 0) return 10;
    uint32_t q = squared_length(n);
    uint16_t high = uint16_t(q >> 8), low = uint16_t(q);
    uint16_t share = magnitude(n.z);
    // Brings the length into the range where approx_sqrt is close, the two bits that refill the
    // high word coming from the top of the low word.
    while (high < 0x1000) {
        high = uint16_t(high * 4 + (low >> 14));
        low = uint16_t(low * 4);
        share = uint16_t(share * 2);
    }
    uint32_t colour = 10 + (2 * uint32_t(share)) / toolkit::approx_sqrt(high);
    return uint8_t(std::min<uint32_t>(colour, 63));
}

void MeshMorphEffect::draw_faces(pc::Machine& m) {
    const auto& table = faces();
    for (uint16_t f : order_) {
        const toolkit::QuadFace& q = table[f];
        auto corner = [&](int c) {
            uint16_t v = q[size_t(c)];
            return std::array<int16_t, 3>{x_[v], y_[v], z_[v]};
        };
        uint8_t colour = mesh_morph_shade(corner(0), corner(1), corner(2));
        auto screen = [&](int c) {
            uint16_t v = q[size_t(c)];
            return toolkit::ScreenVertex{screen_x_[v], screen_y_[v]};
        };
        if (screen_cross(screen(0), screen(1), screen(2)) >= 0) colour = 0;
        if (colour == 0) continue;
        polygon_.set({screen(0), screen(1), screen(2), screen(3)});
        toolkit::fill_polygon(m, polygon_, pages_.draw_page, colour);
        toolkit::set_map_mask(m, 0x0F);
    }
}

// The picture, copied through the latches row by row from the 8000h area, squeezed into the
// rows from the table's top down to row 198; rows above the screen are skipped.
void MeshMorphEffect::mesh_morph_squash(pc::Machine& m, uint16_t u) {
    show_page(m);
    toolkit::set_map_mask(m, 0x0F);
    m.fill_bytes(toolkit::kVideoSegment, pages_.draw_page, kPageBytes, 0);
    uint8_t mode = toolkit::select_write_mode_1(m);
    int16_t top = squash_top_table()[u];
    uint16_t rows = uint16_t(199 - top);
    if (rows != 0) {
        toolkit::FixedStep step = toolkit::FixedStep::ratio(200, rows);
        toolkit::FixedPosition source;
        int16_t row = top;
        for (uint16_t i = 0; i < rows; ++i, row = int16_t(row + 1)) {
            if (row >= 0)
                toolkit::latch_copy(m, uint16_t(kPicturePlanes + source.integer * kPlanarRow),
                                    uint16_t(pages_.draw_page + row * kPlanarRow), kPlanarRow);
            source.add(step);
        }
    }
    toolkit::restore_graphics_mode(m, mode);
}

}  // namespace parts::part3
