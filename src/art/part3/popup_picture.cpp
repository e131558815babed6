// A ringed planet rising: a great amber gas giant, lit from the upper right, lifts its banded
// disc and its tilted rings above the dark, cratered horizon of one of its moons, under stars.
// 256 x 256; only the top 200 rows are ever shown, the surface runs on below them.
#include <algorithm>
#include <cmath>

#include "art/grid.h"
#include "art/iff_pbm.h"
#include "art/noise.h"
#include "art/part3/part3_art.h"
#include "art/quantise.h"
#include "art/rng.h"

namespace art {

namespace {

constexpr int kSize = 256;
constexpr int kShownRows = 200;
constexpr double kPlanetX = 112, kPlanetY = 132, kRadius = 74;
constexpr double kTilt = -0.26;                      // the rings' slant, radians
constexpr double kRingMajor = 142, kRingMinor = 27;  // outer edge of the rings
const Vec3 kSun = normalize(Vec3(0.75, -0.5, 0.45));

double horizon(double x) {
    return 168 + 9 * fbm(x / 48.0, 2.5, 731, 4) + 5 * std::sin(x / 37.0 + 1.0);
}

// Where a screen point lies in the ring plane: r in units of the outer edge, and whether it is
// on the near half (in front of the planet).
struct RingPoint {
    double r;
    bool near;
};
RingPoint ring_point(double x, double y) {
    double dx = x - kPlanetX, dy = y - kPlanetY;
    double u = dx * std::cos(kTilt) + dy * std::sin(kTilt);
    double v = -dx * std::sin(kTilt) + dy * std::cos(kTilt);
    return {std::hypot(u / kRingMajor, v / kRingMinor), v > 0};
}

// Ring density 0..1 by radius: two broad rings split by a dark gap, finely grooved.
double ring_density(double r) {
    if (r < 0.5 || r > 1.0) return 0;
    double grooves = 0.75 + 0.25 * fbm(r * 60.0, 0.5, 743, 3);
    double inner = smoothstep(0.5, 0.56, r) * (1 - smoothstep(0.74, 0.755, r)) * 0.55;
    double outer = smoothstep(0.79, 0.805, r) * (1 - smoothstep(0.97, 1.0, r)) * 0.9;
    double thin = smoothstep(0.66, 0.67, r) * (1 - smoothstep(0.69, 0.70, r)) * 0.4;
    return std::clamp((inner + outer + thin) * grooves, 0.0, 1.0);
}

Vec3 ring_colour(double r) {
    return mix(Vec3(0.55, 0.40, 0.24), Vec3(0.95, 0.82, 0.58), smoothstep(0.55, 0.95, r));
}

Vec3 planet(double x, double y, bool& hit) {
    double nx = (x - kPlanetX) / kRadius, ny = (y - kPlanetY) / kRadius;
    double q = nx * nx + ny * ny;
    hit = q < 1;
    if (!hit) return {};
    Vec3 n(nx, ny, std::sqrt(1 - q));
    // Bands follow latitude in the tilted frame of the rings.
    double lat = -nx * std::sin(kTilt) + ny * std::cos(kTilt);
    double swirl = fbm(nx * 3 + lat * 2, lat * 18, 757, 5) * 0.18;
    double band = std::sin((lat + swirl) * 14.0) * 0.5 + 0.5;
    double fine = std::sin((lat + swirl * 1.6) * 41.0) * 0.5 + 0.5;
    Vec3 cream(0.98, 0.80, 0.52), amber(0.82, 0.46, 0.18), umber(0.42, 0.20, 0.09);
    Vec3 surface = mix(mix(umber, amber, band), cream, fine * 0.35 + band * 0.25);
    // A great storm in the southern bands.
    double storm = std::hypot((nx - 0.32) / 0.13, (lat - 0.34) / 0.06);
    surface = mix(surface, Vec3(0.9, 0.55, 0.35), smoothstep(1.0, 0.3, storm) * 0.7);
    double light = std::max(0.0, dot(n, kSun));
    double terminator = smoothstep(-0.05, 0.35, dot(n, kSun));
    double limb = 0.55 + 0.45 * n.z;
    Vec3 c = surface * (0.03 + 1.05 * light * terminator) * limb;
    // The rings' shadow: a thin dark band on the planet just above where they cross it.
    RingPoint shadow = ring_point(x - 5, y + 7);
    if (!shadow.near) c = c * (1 - 0.75 * ring_density(shadow.r));
    // Faint light thrown back onto the night side by the rings.
    c += Vec3(0.05, 0.03, 0.015) * (1 - terminator) * smoothstep(0.2, 1.0, lat);
    return c;
}

Vec3 sky(double x, double y, uint32_t seed) {
    // A faint band of the galaxy behind the stars.
    double band = std::exp(-std::pow((y - 0.35 * x - 10) / 30.0, 2));
    double dust = fbm(x / 30.0, y / 30.0, seed, 4) * 0.5 + 0.5;
    return Vec3(0.05, 0.045, 0.07) * band * dust;
}

Vec3 surface(double x, double y) {
    double depth = (y - horizon(x)) / 40.0;
    double rock = fbm(x / 9.0, y / 4.0, 769, 4) * 0.5 + 0.5;
    Vec3 c = Vec3(0.09, 0.075, 0.07) * (0.45 + 0.5 * rock) * std::exp(-depth * 1.6);
    // The crest catches the planet's amber light.
    c += Vec3(0.55, 0.32, 0.14) * std::exp(-(y - horizon(x)) * 0.9) * 0.6;
    // Shallow craters: the inner wall that faces the planet catches its light, the floor lies
    // in shadow.
    const double craters[][3] = {{40, 189, 13}, {150, 185, 8}, {206, 195, 17}, {96, 215, 22}};
    for (const auto& k : craters) {
        double d = std::hypot((x - k[0]) / k[2], (y - k[1]) / (k[2] * 0.3));
        if (d >= 1.1) continue;
        double wall = smoothstep(0.6, 0.95, d) * (1 - smoothstep(0.95, 1.1, d));
        double facing = clamp01((y - k[1]) / (k[2] * 0.3));  // the far wall, below the centre
        c = c * (d < 0.85 ? 0.6 : 1.0) + Vec3(0.3, 0.17, 0.07) * wall * facing;
    }
    return c;
}

Vec3 scene(double x, double y) {
    if (y >= horizon(x)) return surface(x, y);
    Vec3 c = sky(x, y, 781);
    RingPoint ring = ring_point(x, y);
    double density = ring_density(ring.r);
    bool on_planet;
    Vec3 disc = planet(x, y, on_planet);
    // The rings' far half passes behind the planet, the near half in front of it.
    if (!ring.near) c = mix(c, ring_colour(ring.r) * 0.85, density);
    if (on_planet) c = disc;
    if (ring.near) c = mix(c, ring_colour(ring.r), density);
    // A thin haze at the limb on the day side.
    double r = std::hypot(x - kPlanetX, y - kPlanetY);
    double limb =
        std::exp(-std::pow((r - kRadius) / 2.5, 2)) * std::max(0.0, (x - kPlanetX) / kRadius);
    c += Vec3(0.5, 0.3, 0.12) * limb * 0.5;
    return c;
}

}  // namespace

// A thin brass frame around the part that is shown, lit from the upper left: its top row is
// the bright line that the pop-up throws up first.
bool frame(int x, int y, Vec3& c) {
    int top_left = std::min(x, y), bottom_right = std::min(kSize - 1 - x, kShownRows - 2 - y);
    int from_edge = std::min(top_left, bottom_right);
    if (from_edge < 0 || from_edge > 2) return false;
    const Vec3 bright(1.0, 0.86, 0.5), mid(0.74, 0.52, 0.22), dark(0.3, 0.18, 0.07);
    bool lit = top_left <= bottom_right;
    c = from_edge == 0 ? (lit ? bright : mid) : from_edge == 1 ? (lit ? mid : dark) : dark * 0.5;
    return true;
}

Picture make_popup_picture() {
    ColourGrid colour = render_supersampled<Vec3>(kSize, kSize, 3, scene);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) frame(x, y, colour.at(x, y));
    Rng rng(3108);
    for (int i = 0; i < 140; ++i) {
        int x = rng.range(0, kSize - 1), y = rng.range(0, kShownRows - 1);
        bool on_planet;
        planet(x + 0.5, y + 0.5, on_planet);
        if (on_planet || y >= horizon(x) - 1 || ring_density(ring_point(x, y).r) > 0.05) continue;
        double b = rng.chance(0.1) ? 0.85 : rng.uniform(0.15, 0.4);
        colour.at(x, y) += Vec3(b, b * 0.95, b * 1.05);
    }
    for (auto& c : colour.cells) c = Vec3(clamp01(c.x), clamp01(c.y), clamp01(c.z));

    Picture p{IndexedImage(kSize, kSize), {}};
    const uint8_t black[] = {0};
    p.image = quantise_and_dither(colour, 255, 1, p.palette, 1.0 / 64, black);
    return p;
}

void check_popup_picture(const Picture& picture, RuleReport& report) {
    const char* name = "popup_picture";
    if (picture.image.width != kSize || picture.image.height < 250) {
        report.fail(name, "%dx%d, not 256 wide with at least 250 rows", picture.image.width,
                    picture.image.height);
        return;
    }
    if (!(picture.palette[0] == Rgb6{})) report.fail(name, "colour 0 is not black");
}

void check_popup_file(const std::vector<uint8_t>& file, const Picture& picture,
                      RuleReport& report) {
    const char* name = "popup_picture";
    auto id_at = [&](size_t offset, const char* id) {
        return offset + 4 <= file.size() && std::equal(id, id + 4, file.begin() + long(offset));
    };
    if (!id_at(0, "FORM") || !id_at(8, "PBM ") || !id_at(40, "CMAP") || !id_at(816, "BODY")) {
        report.fail(name, "the chunks do not lie at FORM 0, PBM 8, CMAP 40 and BODY 816");
        return;
    }
    for (size_t i = 0; i < 816; i += 2) {
        bool cm = file[i] == 'C' && file[i + 1] == 'M', bo = file[i] == 'B' && file[i + 1] == 'O';
        if ((cm && i != 40) || bo) {
            report.fail(name, "a stray search word at offset %zu would stop the reader", i);
            return;
        }
    }
    // The body as the reader unpacks it, up to the first 64000 pixels.
    std::vector<uint8_t> pixels;
    size_t at = 824;
    while (pixels.size() < 64000 && at < file.size()) {
        uint8_t n = file[at++];
        if (n == 128) {
            report.fail(name, "the body holds a no-op control byte");
            return;
        }
        if (n < 128) {
            for (int i = 0; i <= n && at < file.size(); ++i) pixels.push_back(file[at++]);
        } else if (at < file.size()) {
            pixels.insert(pixels.end(), size_t(257 - n), file[at++]);
        }
    }
    if (pixels.size() != 64000 ||
        !std::equal(pixels.begin(), pixels.end(), picture.image.pixels.begin()))
        report.fail(name, "the body does not unpack to exactly the picture's first 64000 pixels");
    for (int c = 0; c < 256; ++c)
        if (file[48 + size_t(c) * 3] >> 2 != picture.palette[c].r ||
            file[49 + size_t(c) * 3] >> 2 != picture.palette[c].g ||
            file[50 + size_t(c) * 3] >> 2 != picture.palette[c].b) {
            report.fail(name, "colour %d of the colour map is not the palette's", c);
            return;
        }
}

}  // namespace art
