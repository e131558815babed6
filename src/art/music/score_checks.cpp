#include "art/music/score_checks.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "art/music/effects.h"
#include "art/music/pitch.h"

namespace art::music {
namespace {

struct ChannelPitch {
    int instrument = 0;
    int note = -1;
    int period = 0;
    int porta_target = 0;
    int porta_speed = 0;
};

std::string where(const Score& score, int row, int channel) {
    for (const SectionMark& s : score.sections()) {
        if (row >= s.first_row && row < s.first_row + s.rows) {
            return s.name + " row " + std::to_string(row - s.first_row) + " channel " +
                   std::to_string(channel + 1);
        }
    }
    return "row " + std::to_string(row);
}

void check_range(const Score& score, int row, int channel, int low, int high) {
    if (low < kLowestPeriod || high > kHighestPeriod) {
        throw std::runtime_error("period leaves " + std::to_string(kLowestPeriod) + ".." +
                                 std::to_string(kHighestPeriod) + " at " +
                                 where(score, row, channel));
    }
}

// Applies one row's pitch commands; the row's effect runs on speed - 1 ticks.
void follow_pitch(const Score& score, int row, int channel, const ScoreCell& c, int speed,
                  ChannelPitch& p) {
    int ticks = speed - 1;
    uint8_t x = c.param >> 4, y = c.param & 0x0F;
    switch (c.effect) {
        case fx::kArpeggio:
            if (c.param && p.note + std::max(x, y) >= kTrackerNotes) {
                throw std::runtime_error("arpeggio past B-3 at " + where(score, row, channel));
            }
            break;
        case fx::kSlideUp:
            p.period -= c.param * ticks;
            break;
        case fx::kSlideDown:
            p.period += c.param * ticks;
            break;
        case fx::kTonePorta:
        case fx::kPortaVolumeSlide: {
            if (c.effect == fx::kTonePorta && c.param) p.porta_speed = c.param;
            int travel = p.porta_speed * ticks;
            p.period = p.period < p.porta_target ? std::min(p.period + travel, p.porta_target)
                                                 : std::max(p.period - travel, p.porta_target);
            break;
        }
        case fx::kVibrato: {
            int delta = (255 * y) >> 7;
            check_range(score, row, channel, p.period - delta, p.period + delta);
            break;
        }
        case fx::kExtended:
            if (x == fx::kFineSlideUp) p.period -= y;
            if (x == fx::kFineSlideDown) p.period += y;
            break;
        default:
            break;
    }
    check_range(score, row, channel, p.period, p.period);
}

void check_timing(const Score& score, int row, int channel, const ScoreCell& c, int speed) {
    if (c.effect != fx::kExtended) return;
    uint8_t sub = c.param >> 4, x = c.param & 0x0F;
    bool timed = sub == fx::kRetrigger || sub == fx::kNoteCut || sub == fx::kNoteDelay;
    if (timed && (x == 0 || x >= speed)) {
        throw std::runtime_error("E" + std::to_string(sub) + " command never fires at speed " +
                                 std::to_string(speed) + " at " + where(score, row, channel));
    }
    if (sub == fx::kNoteDelay && c.note < 0) {
        throw std::runtime_error("note delay without a note at " + where(score, row, channel));
    }
}

}  // namespace

void check_score(const Score& score, const std::vector<Sample>& samples) {
    std::array<ChannelPitch, kChannels> channels{};
    for (int row = 0; row < score.size(); ++row) {
        int speed = score.speed_at(row);
        for (int ch = 0; ch < kChannels; ++ch) {
            const ScoreCell& c = score.row(row).cells[size_t(ch)];
            ChannelPitch& p = channels[size_t(ch)];
            if (c.instrument) {
                if (c.instrument > samples.size() || samples[c.instrument - 1u].data.empty()) {
                    throw std::runtime_error("missing instrument at " + where(score, row, ch));
                }
                p.instrument = c.instrument;
            }
            if (c.note >= 0) {
                if (p.instrument == 0) {
                    throw std::runtime_error("note before any instrument at " +
                                             where(score, row, ch));
                }
                p.porta_target = note_period(c.note);
                bool glide = c.effect == fx::kTonePorta || c.effect == fx::kPortaVolumeSlide;
                if (!glide) {
                    p.note = c.note;
                    p.period = p.porta_target;
                }
            }
            if (c.effect == fx::kSampleOffset &&
                (p.instrument == 0 ||
                 c.param * 256u >= samples[size_t(p.instrument) - 1].data.size())) {
                throw std::runtime_error("sample offset past the sample at " +
                                         where(score, row, ch));
            }
            if (c.effect == fx::kSetVolume && c.param > 64) {
                throw std::runtime_error("volume above 64 at " + where(score, row, ch));
            }
            check_timing(score, row, ch, c, speed);
            if (p.note >= 0) follow_pitch(score, row, ch, c, speed, p);
        }
    }
}

}  // namespace art::music
