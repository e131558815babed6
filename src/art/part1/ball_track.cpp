#include <cmath>

#include "art/part1/object_art.h"
#include "art/vec.h"

namespace art {

namespace {

struct Wave {
    double amplitude, harmonic, phase_degrees;
    int16_t at(double theta) const {
        return int16_t(
            std::lround(amplitude * std::cos(harmonic * theta + phase_degrees * kPi / 180.0)));
    }
};

struct BallPath {
    Wave x, y, z;
};

constexpr BallPath kBall0{{650, 2, -162}, {415.12, 1, -115.07}, {525.89, 2, -36}};
constexpr BallPath kBall1{{382.13, 2, 108}, {525.97, 1, 36}, {450.5, 1, 14}};

}  // namespace

// Points 0 and 1 are the two balls; points 2 and 3 are never drawn and go along as the balls'
// mirror images through the centre.
std::vector<int16_t> make_ball_track() {
    std::vector<int16_t> track;
    for (int a = 0; a < 200; ++a) {
        double theta = 2.0 * kPi * a / 200.0;
        int16_t x0 = kBall0.x.at(theta), y0 = kBall0.y.at(theta), z0 = kBall0.z.at(theta);
        int16_t x1 = kBall1.x.at(theta), y1 = kBall1.y.at(theta), z1 = kBall1.z.at(theta);
        const int16_t record[12] = {x0, x1, int16_t(-x0), int16_t(-x1),
                                    y0, y1, int16_t(-y0), int16_t(-y1),
                                    z0, z1, int16_t(-z0), int16_t(-z1)};
        track.insert(track.end(), record, record + 12);
    }
    return track;
}

void check_ball_track(const std::vector<int16_t>& track, RuleReport& report) {
    if (track.size() != 200 * 12) report.fail("ball_track", "%zu words, not 2400", track.size());
    for (size_t i = 0; i < track.size(); ++i)
        if (track[i] < -650 || track[i] > 650)
            report.fail("ball_track", "word %zu is %d, outside -650..650", i, track[i]);
}

}  // namespace art
