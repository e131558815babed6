// A lighthouse on a rock at night: a banded tower lit from the left by a cold sky, its lantern
// burning warm with two beams sweeping out across the stars, and a dark sea at its foot.
#include <algorithm>
#include <cmath>

#include "art/grid.h"
#include "art/noise.h"
#include "art/part2/part2_art.h"
#include "art/quantise.h"
#include "art/rng.h"

namespace art {

namespace {

constexpr int kWidth = 180;
constexpr int kHeight = 400;
constexpr int kColours = 255;  // 1..255; colour 0 stays black
constexpr double kCentreX = 90;
constexpr double kHorizon = 336;
constexpr double kTowerTop = 112;  // top of the masonry, under the gallery
constexpr double kTowerFoot = 352;
constexpr double kLanternY = 92;  // centre of the light
constexpr double kBeamReach = 260;

const Vec3 kMoonlight(0.62, 0.68, 0.95);
const Vec3 kLampLight(1.0, 0.82, 0.48);

double tower_half_width(double y) {
    return 17 + (y - kTowerTop) / (kTowerFoot - kTowerTop) * 14;
}

double rock_top(double x) {
    double d = (x - kCentreX) / 70.0;
    return 330 + 52 * d * d + 7 * fbm(x / 11.0, 2.5, 301, 4);
}

// The two beams leave the lantern to the left, slightly up, and to the right, slightly down.
double beam(double x, double y) {
    double dx = x - kCentreX, dy = y - kLanternY;
    double dist = std::hypot(dx, dy);
    if (dist < 6) return 0;
    double total = 0;
    const double axes[2][2] = {{-0.985, -0.17}, {0.99, 0.14}};
    for (const auto& axis : axes) {
        double along = (dx * axis[0] + dy * axis[1]) / dist;
        if (along <= 0) continue;
        double across = std::sqrt(std::max(0.0, 1 - along * along));
        double width = 0.09 + dist / 2400.0;  // the cone widens as it goes
        total += std::exp(-std::pow(across / width, 2)) * std::exp(-dist / kBeamReach) *
                 smoothstep(6, 22, dist);
    }
    return total;
}

Vec3 sky(double x, double y) {
    double t = clamp01(y / kHorizon);
    const Vec3 zenith(0.01, 0.012, 0.05), high(0.04, 0.05, 0.17), low(0.14, 0.11, 0.32),
        haze(0.30, 0.20, 0.40);
    Vec3 c = t < 0.5    ? mix(zenith, high, t / 0.5)
             : t < 0.88 ? mix(high, low, (t - 0.5) / 0.38)
                        : mix(low, haze, (t - 0.88) / 0.12);
    // A faint band of stars across the upper sky, running down to the left.
    double band_d = (x * 0.55 + y - 120) / 60.0;
    double band = std::exp(-band_d * band_d) * (0.5 + 0.5 * fbm(x / 18.0, y / 18.0, 77, 4));
    c += Vec3(0.07, 0.07, 0.11) * band * (1 - t);
    // Thin clouds low over the sea, lit by the lamp's glow.
    double cloud = smoothstep(0.55, 0.85, fbm(x / 45.0, y / 7.0, 91, 5) * 0.5 + 0.5) *
                   std::exp(-std::pow((y - 270) / 30.0, 2));
    c = mix(c, Vec3(0.16, 0.12, 0.26), cloud * 0.7);
    // The lamp's halo and its beams.
    double d = std::hypot(x - kCentreX, (y - kLanternY) * 1.1);
    c += kLampLight * (0.45 * std::exp(-d / 9.0) + 0.12 * std::exp(-d / 45.0));
    c += kLampLight * 0.42 * beam(x, y);
    return c;
}

// The tower: a tapered cylinder in red and white bands, moonlit from the left.
Vec3 tower(double x, double y, double half_width) {
    double u = (x - kCentreX) / half_width;
    double nz = std::sqrt(std::max(0.0, 1 - u * u));
    const Vec3 moon = normalize(Vec3(-0.7, 0.2, 0.68));
    double lit = std::max(0.0, u * moon.x + nz * moon.z);
    bool red = int(std::floor((y - kTowerTop) / 40.0)) % 2 == 0;
    Vec3 paint = red ? Vec3(0.72, 0.13, 0.14) : Vec3(0.82, 0.84, 0.88);
    // Courses of stone and weathering.
    double course = std::fmod(y, 6.0) < 0.8 ? 0.85 : 1.0;
    double grime = 0.9 + 0.1 * fbm(x / 3.0, y / 9.0, 17, 3);
    Vec3 c = paint * kMoonlight * (0.05 + 0.75 * std::pow(lit, 1.3)) * course * grime;
    // The lamp's spill on the upper tower, from the right.
    c += paint * kLampLight * 0.25 * std::exp(-(y - kTowerTop) / 30.0) * clamp01(0.5 + 0.5 * u);
    // Lit windows, and the door at the foot.
    for (double wy : {168.0, 236.0, 300.0}) {
        if (std::fabs(x - (kCentreX + 2)) < 2.6 && y > wy && y < wy + 8)
            c = kLampLight * (0.75 + 0.25 * (1 - (y - wy) / 8));
        double glow = std::hypot((x - kCentreX - 2) / 5.0, (y - wy - 4) / 7.0);
        c += kLampLight * 0.12 * std::exp(-glow * glow);
    }
    return c;
}

// Gallery, lantern room and dome above the masonry.
bool lantern(double x, double y, Vec3& c) {
    double dx = x - kCentreX;
    // Gallery deck and its rail.
    if (y >= kTowerTop - 5 && y < kTowerTop && std::fabs(dx) < 23) {
        c = Vec3(0.05, 0.05, 0.08) + kLampLight * 0.18 * (1 - std::fabs(dx) / 23);
        return true;
    }
    if (y >= kTowerTop - 13 && y < kTowerTop - 5 && std::fabs(dx) < 22) {
        bool post = std::fmod(dx + 100, 4.0) < 1.0 || y < kTowerTop - 12;
        if (post) {
            c = Vec3(0.04, 0.04, 0.07);
            return true;
        }
    }
    // The glazed lantern room with its burning light.
    if (y >= 78 && y < kTowerTop - 5 && std::fabs(dx) < 12) {
        bool mullion = std::fmod(dx + 100, 6.0) < 1.0 || y < 80;
        double d = std::hypot(dx, (y - kLanternY) * 0.8);
        c = mullion ? Vec3(0.08, 0.06, 0.05) + kLampLight * 0.3 * std::exp(-d / 8)
                    : Vec3(1.0, 0.97, 0.86) * (0.55 + 0.45 * std::exp(-d / 6)) + kLampLight * 0.2;
        return true;
    }
    // The dome, a dark cap with a moonlit shoulder, and its vent ball and spike.
    double dome = std::hypot(dx / 14.0, (y - 78) / 13.0);
    if (y < 78 && dome < 1) {
        double shoulder = clamp01(-dx / 14.0 * 0.8 + 0.4) * (1 - dome * 0.5);
        c = Vec3(0.10, 0.06, 0.08) + kMoonlight * 0.22 * shoulder + kLampLight * 0.08;
        return true;
    }
    if (std::hypot(dx, y - 62) < 3) {
        c = Vec3(0.12, 0.1, 0.12) + kMoonlight * 0.25 * clamp01(-dx / 3 + 0.3);
        return true;
    }
    if (std::fabs(dx) < 0.7 && y > 50 && y < 60) {
        c = Vec3(0.1, 0.1, 0.14);
        return true;
    }
    return false;
}

Vec3 sea(double x, double y) {
    double depth = (y - kHorizon) / (kHeight - kHorizon);
    double wave = fbm(x / (26 - 14 * depth), y / 1.4, 63, 4);
    Vec3 c = mix(Vec3(0.10, 0.08, 0.24), Vec3(0.02, 0.025, 0.08), std::pow(depth, 0.6));
    // Glints of the sky and the lamp's glow on the swell.
    double glint = smoothstep(0.35, 0.75, wave * 0.5 + 0.5);
    c += Vec3(0.14, 0.12, 0.26) * glint * (1 - depth);
    double under_lamp = std::exp(-std::pow((x - kCentreX) / (14 + 30 * depth), 2));
    c += kLampLight * 0.3 * glint * under_lamp * (1 - 0.6 * depth);
    // A far headland to the left with a single light.
    double headland = kHorizon - 4 + 3 * fbm(x / 20.0, 7.5, 11, 3) + 0.06 * x;
    if (x < 60 && y < kHorizon + 1 && y > headland) c = Vec3(0.03, 0.03, 0.07);
    return c;
}

Vec3 rock(double x, double y, double top) {
    // Weathered rock: a noise height field, lit where it faces the moon on the left, with a
    // few dark clefts.
    auto height = [](double u, double v) { return fbm(u / 20.0, v / 12.0, 404, 5); };
    double towards_moon = (height(x - 1, y - 1) - height(x + 1, y + 1)) * 3.5;
    double lit = clamp01(0.35 + towards_moon) * (0.3 + 0.7 * std::exp(-(y - top) / 35.0));
    double cleft = smoothstep(0.93, 0.99, ridged_fbm(x / 22.0, y / 14.0, 405, 3));
    Vec3 c = Vec3(0.03, 0.03, 0.05) + kMoonlight * 0.22 * lit * (1 - 0.85 * cleft);
    // The lamp's spill on the rock around the tower's foot.
    c += kLampLight * 0.12 * std::exp(-(y - top) / 6.0) *
         std::exp(-std::pow((x - kCentreX) / 40.0, 2));
    // Broken surf where the sea meets the rock's flanks.
    double edge = y - top;
    double foam = smoothstep(0.45, 0.75, fbm(x / 3.0, y / 2.0, 505, 3) * 0.5 + 0.5);
    if (top > kHorizon && edge < 4.0)
        c = mix(c, Vec3(0.5, 0.55, 0.75), (1 - edge / 4.0) * foam * 0.6);
    return c;
}

Vec3 scene(double x, double y) {
    double top = rock_top(x);
    if (y >= top) return rock(x, y, top);
    Vec3 c;
    if (lantern(x, y, c)) return c;
    if (y >= kTowerTop && y < kTowerFoot) {
        double hw = tower_half_width(y);
        if (std::fabs(x - kCentreX) < hw) return tower(x, y, hw);
    }
    return y < kHorizon ? sky(x, y) : sea(x, y);
}

void add_stars(ColourGrid& colour) {
    Rng rng(2402);
    for (int i = 0; i < 190; ++i) {
        int x = rng.range(0, kWidth - 1), y = rng.range(0, int(kHorizon) - 40);
        double b = rng.chance(0.1) ? rng.uniform(0.6, 0.9) : rng.uniform(0.12, 0.35);
        b *= 1 - double(y) / kHorizon * 0.7;
        // No stars in the lamp's glare or on the tower.
        if (std::hypot(x - kCentreX, y - kLanternY) < 30 || beam(x, y) > 0.25) continue;
        if (y > 45 && std::fabs(x - kCentreX) < 32) continue;
        Vec3 tint = rng.chance(0.3) ? Vec3(1.0, 0.9, 0.8) : Vec3(0.85, 0.9, 1.0);
        colour.at(x, y) += tint * b;
        if (b > 0.5)
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                if (x + dx >= 0 && x + dx < kWidth) colour.at(x + dx, y + dy) += tint * (b * 0.3);
    }
}

}  // namespace

Picture make_unfold_picture() {
    ColourGrid colour = render_supersampled<Vec3>(kWidth, kHeight, 3, scene);
    add_stars(colour);
    for (auto& c : colour.cells) c = Vec3(clamp01(c.x), clamp01(c.y), clamp01(c.z));

    Picture p{IndexedImage(kWidth, kHeight), {}};
    p.image = quantise_and_dither(colour, kColours, 1, p.palette, 1.0 / 48);
    return p;
}

void check_unfold_picture(const Picture& picture, RuleReport& report) {
    const char* name = "unfold_picture";
    const IndexedImage& img = picture.image;
    if (img.width != kWidth || img.height != kHeight) {
        report.fail(name, "%dx%d, not 180x400", img.width, img.height);
        return;
    }
    for (size_t i = 0; i < img.pixels.size(); ++i)
        if (img.pixels[i] == 0) {
            report.fail(name, "pixel (%zu, %zu) is colour 0, which the screen keeps black",
                        i % kWidth, i / kWidth);
            return;
        }
    if (!(picture.palette[0] == Rgb6{}))
        report.fail(name, "colour 0, the screen around the picture, is not black");
    for (int i = 0; i < 256; ++i) {
        Rgb6 c = picture.palette[i];
        if (c.r > 63 || c.g > 63 || c.b > 63) report.fail(name, "colour %d above 63", i);
    }
}

}  // namespace art
