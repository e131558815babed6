// The jelly cube's texture, 128 x 384 in three square panels, each texel a ramp (bits 6 and 7)
// and a brightness (bits 0..5): the sides carry the title bevelled in rose over a cyan circuit
// board inside a grey frame, with blue checker strips; the top a blue and grey checker board
// around a rose ring with a circuit core; the bottom a circuit board with grey chips, rose
// lights and blue pads.
#include <algorithm>
#include <cmath>

#include "art/dither.h"
#include "art/font.h"
#include "art/part3/part3_art.h"
#include "art/rng.h"
#include "art/vec.h"

namespace art {

namespace {

constexpr int kSize = 128;  // each panel
constexpr int kRows = 3 * kSize;
enum Ramp : uint8_t { kGrey = 0, kBlue = 1, kRose = 2, kCyan = 3 };

uint8_t texel(Ramp ramp, double brightness, int x, int y) {
    double v = std::clamp(brightness, 0.0, 63.0) + bayer_threshold(x, y) - 0.5;
    return uint8_t(ramp << 6 | std::clamp(int(std::lround(v)), 0, 63));
}

// A circuit board on an 8-pixel grid: each cell links to its right and lower neighbour by
// chance, traces run from cell centres along the links, and cells where one trace ends or
// several meet carry a pad. Returns the brightness 0..1 of the copper, or -1 for bare board.
double circuit(int x, int y, uint32_t seed) {
    constexpr int kCell = 8;
    int cx = x / kCell, cy = y / kCell, fx = x % kCell, fy = y % kCell;
    auto link_right = [&](int i, int j) { return hash3(i, j, seed) % 100 < 45; };
    auto link_down = [&](int i, int j) { return hash3(i, j, seed + 1) % 100 < 40; };
    bool right = link_right(cx, cy), left = link_right(cx - 1, cy);
    bool down = link_down(cx, cy), up = link_down(cx, cy - 1);
    int links = right + left + down + up;
    bool on_row = fy == 3 || fy == 4, on_column = fx == 3 || fx == 4;
    bool trace = (on_row && ((right && fx >= 3) || (left && fx <= 4))) ||
                 (on_column && ((down && fy >= 3) || (up && fy <= 4)));
    double pad_d = std::hypot(fx - 3.5, fy - 3.5);
    if ((links == 1 || links >= 3) && pad_d < 2.6) return pad_d < 1.2 ? 0.35 : 1.0;
    if (trace) return (on_row && fy == 3) || (on_column && fx == 3) ? 0.8 : 0.55;
    return -1;
}

uint8_t board(int x, int y, uint32_t seed, int py) {
    double copper = circuit(x, y, seed);
    if (copper < 0) return texel(kCyan, 14 + 3 * ((x + y) % 5 == 0), x, py);
    return texel(kCyan, 26 + 30 * copper, x, py);
}

// A bevelled frame along the panel edge, `width` wide: light where the nearer edge is the top
// or the left, dark on the bottom and right, with a dark line at both of its rims. Returns
// false inside it.
bool frame(int x, int y, int width, double& brightness) {
    int top_left = std::min(x, y), bottom_right = std::min(kSize - 1 - x, kSize - 1 - y);
    int from_edge = std::min(top_left, bottom_right);
    if (from_edge >= width) return false;
    if (from_edge == 0 || from_edge == width - 1) {
        brightness = 10;
        return true;
    }
    brightness = (top_left <= bottom_right ? 58 : 22) - 2.0 * from_edge;
    return true;
}

TextLayout side_title_layout() {
    TextLayout l;
    l.unit_x = 2.5;
    l.unit_y = 3.6;
    l.gap = 1.5;
    l.stroke = 3.4;
    l.top = 52;
    l.left = (kSize - text_width("RETRACE", l)) / 2;
    return l;
}

// The title's tone: on the bevel by how its slope faces the top-left light, a soft sheen on
// the face.
double title_brightness(const TextLayout& l, double x, double y, double d) {
    const double e = 0.3;
    double gx = text_distance("RETRACE", l, x + e, y) - text_distance("RETRACE", l, x - e, y);
    double gy = text_distance("RETRACE", l, x, y + e) - text_distance("RETRACE", l, x, y - e);
    double len = std::hypot(gx, gy);
    if (-d < 1.1 && len > 0) {
        double facing = (-gx - gy) / (len * 1.414);
        return 38 + 24 * facing;
    }
    return 48 - 10 * ((y - l.top) / (6 * l.unit_y));
}

void draw_sides(IndexedImage& t) {
    const TextLayout l = side_title_layout();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            double b;
            uint8_t v;
            double px = x + 0.5, py = y + 0.5;
            double d = text_distance("RETRACE", l, px, py);
            double shadow = text_distance("RETRACE", l, px - 1.5, py - 1.5);
            if (frame(x, y, 7, b)) {
                v = texel(kGrey, b, x, y);
            } else if ((y >= 14 && y < 30) || (y >= 98 && y < 114)) {
                // Checker strips above and below the title.
                int band = y < 64 ? 14 : 98;
                bool dark = (((x - 7) / 8) + ((y - band) / 8)) % 2 == 0;
                v = texel(kBlue, dark ? 16 : 40 + 8 * ((y - band) % 8 == 0), x, y);
            } else if (d < 0) {
                v = texel(kRose, title_brightness(l, px, py, d), x, y);
            } else if (d < 1.0 || shadow < 0) {
                v = texel(kGrey, 3, x, y);
            } else {
                v = board(x, y, 611, y);
            }
            t.at(x, y) = v;
        }
}

void draw_top(IndexedImage& t) {
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            int py = kSize + y;
            double r = std::hypot(x + 0.5 - 64, y + 0.5 - 64);
            double b;
            uint8_t v;
            if (frame(x, y, 5, b)) {
                v = texel(kGrey, b, x, py);
            } else if (r < 22) {
                v = board(x + 3, y + 5, 653, py);
            } else if (r < 34) {
                // The ring, lit from the upper left.
                double angle = std::atan2(y + 0.5 - 64, x + 0.5 - 64);
                double facing = -std::cos(angle + kPi / 4);
                double rim = 1 - std::fabs(r - 28) / 6;
                v = texel(kRose, 16 + 26 * rim + 18 * facing * (r < 28 ? -1 : 1) * rim, x, py);
            } else {
                bool dark = ((x / 16) + (y / 16)) % 2 == 0;
                int fx = x % 16, fy = y % 16;
                double edge = (fx == 0 || fy == 0) ? 8 : (fx == 15 || fy == 15) ? -8 : 0;
                v = dark ? texel(kGrey, 14 + edge * 0.5, x, py) : texel(kBlue, 38 + edge, x, py);
            }
            t.at(x, py) = v;
        }
}

void draw_bottom(IndexedImage& t) {
    struct Chip {
        int x, y, w, h;
    };
    std::vector<Chip> chips{
        {18, 20, 36, 22}, {72, 16, 38, 16}, {26, 70, 24, 36}, {70, 60, 40, 28}, {76, 100, 20, 14}};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            int py = 2 * kSize + y;
            double b;
            uint8_t v = board(x, y, 691, py);
            if (frame(x, y, 4, b)) v = texel(kGrey, b, x, py);
            for (const Chip& c : chips) {
                bool pins = (y >= c.y - 3 && y < c.y + c.h + 3 && x >= c.x && x < c.x + c.w &&
                             (x - c.x) % 4 < 2 && (y < c.y || y >= c.y + c.h));
                if (pins) v = texel(kBlue, 44, x, py);
                if (x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h) {
                    bool lit_edge = x == c.x || y == c.y;
                    bool dark_edge = x == c.x + c.w - 1 || y == c.y + c.h - 1;
                    double face = 12 + (lit_edge ? 18 : 0) - (dark_edge ? 8 : 0);
                    bool notch = std::hypot(x - c.x - 4, y - c.y - 4) < 2;
                    v = texel(kGrey, notch ? 4 : face, x, py);
                }
            }
            t.at(x, py) = v;
        }
    // A row of small lights beside the chips.
    for (int i = 0; i < 6; ++i) {
        int cx = 20 + 16 * i, cy = 56;
        for (int y = -2; y <= 2; ++y)
            for (int x = -2; x <= 2; ++x) {
                double r = std::hypot(x, y);
                if (r > 2.4) continue;
                t.at(cx + x, 2 * kSize + cy + y) =
                    texel(kRose, 60 - 12 * r - (i % 2) * 14, cx + x, cy + y);
            }
    }
}

}  // namespace

IndexedImage make_jelly_texture() {
    IndexedImage t(kSize, kRows);
    draw_sides(t);
    draw_top(t);
    draw_bottom(t);
    return t;
}

// The four ramps of the cube's palette at full brightness.
Palette jelly_preview_palette() {
    Palette p;
    const int ends[4][3] = {{63, 63, 63}, {48, 52, 63}, {63, 53, 58}, {55, 63, 63}};
    for (int ramp = 0; ramp < 4; ++ramp)
        for (int j = 0; j < 64; ++j)
            p[64 * ramp + j] = {uint8_t((2 * ends[ramp][0] * j + 63) / 126),
                                uint8_t((2 * ends[ramp][1] * j + 63) / 126),
                                uint8_t((2 * ends[ramp][2] * j + 63) / 126)};
    return p;
}

void check_jelly_texture(const IndexedImage& texture, RuleReport& report) {
    const char* name = "jelly_texture";
    if (texture.width != kSize || texture.height != kRows) {
        report.fail(name, "%dx%d, not 128x384", texture.width, texture.height);
        return;
    }
    const char* panels[3] = {"sides", "top", "bottom"};
    for (int panel = 0; panel < 3; ++panel) {
        bool ramps[4] = {};
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) ramps[texture.at(x, panel * kSize + y) >> 6] = true;
        for (int r = 0; r < 4; ++r)
            if (!ramps[r])
                report.fail(name, "the %s panel has no texel of ramp %d", panels[panel], r);
    }
}

}  // namespace art
