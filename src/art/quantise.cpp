#include "art/quantise.h"

#include <algorithm>
#include <limits>

#include "art/dither.h"

namespace art {

namespace {

using Box = std::vector<Vec3>;

double channel(Vec3 v, int c) {
    return c == 0 ? v.x : c == 1 ? v.y : v.z;
}

// Channel with the widest spread, weighted toward green as the eye is.
int widest_channel(const Box& box, double* spread) {
    Vec3 lo(1e9, 1e9, 1e9), hi(-1e9, -1e9, -1e9);
    for (Vec3 v : box) {
        lo = Vec3(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
        hi = vmax(hi, v);
    }
    Vec3 d = (hi - lo) * Vec3(0.8, 1.0, 0.6);
    int c = d.x >= d.y && d.x >= d.z ? 0 : d.y >= d.z ? 1 : 2;
    *spread = channel(d, c) * double(box.size());
    return c;
}

Vec3 mean(const Box& box) {
    Vec3 sum;
    for (Vec3 v : box) sum += v;
    return sum / double(box.size());
}

double distance(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return 0.30 * d.x * d.x + 0.59 * d.y * d.y + 0.11 * d.z * d.z;
}

}  // namespace

std::vector<Vec3> quantise_colours(const ColourGrid& picture, int count) {
    std::vector<Box> boxes(1, Box(picture.cells.begin(), picture.cells.end()));
    while (int(boxes.size()) < count) {
        size_t pick = 0;
        int pick_channel = 0;
        double best = -1;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].size() < 2) continue;
            double spread;
            int c = widest_channel(boxes[i], &spread);
            if (spread > best) {
                best = spread;
                pick = i;
                pick_channel = c;
            }
        }
        if (best <= 0) break;
        Box& box = boxes[pick];
        auto mid = box.begin() + std::ptrdiff_t(box.size() / 2);
        std::nth_element(box.begin(), mid, box.end(), [&](Vec3 a, Vec3 b) {
            return channel(a, pick_channel) < channel(b, pick_channel);
        });
        Box upper(mid, box.end());
        box.erase(mid, box.end());
        boxes.push_back(std::move(upper));
    }

    std::vector<Vec3> centres;
    for (const Box& b : boxes) centres.push_back(mean(b));

    // k-means refinement over a subsample of the pixels.
    std::vector<Vec3> samples;
    for (size_t i = 0; i < picture.cells.size(); i += 3) samples.push_back(picture.cells[i]);
    for (int pass = 0; pass < 6; ++pass) {
        std::vector<Vec3> sum(centres.size());
        std::vector<int> n(centres.size(), 0);
        for (Vec3 s : samples) {
            size_t best = 0;
            double bd = std::numeric_limits<double>::max();
            for (size_t k = 0; k < centres.size(); ++k) {
                double d = distance(s, centres[k]);
                if (d < bd) {
                    bd = d;
                    best = k;
                }
            }
            sum[best] += s;
            ++n[best];
        }
        for (size_t k = 0; k < centres.size(); ++k)
            if (n[k]) centres[k] = sum[k] / double(n[k]);
    }
    std::sort(centres.begin(), centres.end(), [](Vec3 a, Vec3 b) {
        return dot(a, Vec3(0.30, 0.59, 0.11)) < dot(b, Vec3(0.30, 0.59, 0.11));
    });
    return centres;
}

IndexedImage quantise_and_dither(const ColourGrid& picture, int count, int first, Palette& palette,
                                 double spread, std::span<const uint8_t> also) {
    std::vector<uint8_t> allowed(also.begin(), also.end());
    std::vector<Vec3> colours = quantise_colours(picture, count);
    for (size_t i = 0; i < colours.size(); ++i) {
        palette[first + int(i)] = to_rgb6(colours[i]);
        allowed.push_back(uint8_t(first + int(i)));
    }
    return dither_to_palette(picture, palette, allowed, spread);
}

}  // namespace art
