#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "art/music/module.h"

namespace art::music {

constexpr int kDefaultSpeed = 6;
constexpr int kDefaultTempo = 125;

// A cell before packing: the note as a tracker note index rather than a period.
struct ScoreCell {
    int note = -1;  // 0..35, -1 for none
    uint8_t instrument = 0;
    uint8_t effect = 0;
    uint8_t param = 0;
    bool optional = false;  // an ornament that may give way to a speed, tempo or break command

    bool has_effect() const { return effect != 0 || param != 0; }
    bool empty() const { return note < 0 && instrument == 0 && !has_effect(); }
    void set_effect(uint8_t e, uint8_t p, bool is_optional = false) {
        effect = e;
        param = p;
        optional = is_optional;
    }
    bool operator==(const ScoreCell&) const = default;
};

struct ScoreRow {
    std::array<ScoreCell, kChannels> cells{};
    uint8_t speed = 0;  // 0: unchanged
    uint8_t tempo = 0;  // 0: unchanged
};

struct SectionMark {
    std::string name;
    int first_row = 0;
    int rows = 0;
};

// The whole song as one run of rows cut into named sections; the packer turns each section
// into patterns.
class Score {
  public:
    // Appends a section of `rows` rows and returns its index.
    int add_section(std::string name, int rows);

    ScoreRow& row(int index);
    const ScoreRow& row(int index) const;
    int size() const { return int(rows_.size()); }
    const std::vector<SectionMark>& sections() const { return sections_; }

    int speed_at(int row) const;
    int tempo_at(int row) const;
    // Music-clock ticks (70 a second) from the song's start to the start of `row`.
    double clock_tick_at(int row) const;

  private:
    std::vector<ScoreRow> rows_;
    std::vector<SectionMark> sections_;
};

// Clock ticks one row lasts: a player tick is 2.5 / tempo seconds, the clock 70 ticks a second.
inline double row_clock_ticks(int speed, int tempo) {
    return speed * 175.0 / tempo;
}

}  // namespace art::music
