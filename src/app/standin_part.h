#pragma once
#include <cstdint>
#include <string>

#include "pc/dos/program.h"

namespace app {

// Takes the place of a show part that is not built: from the part's start tick to its end it
// shows a black screen (mode 13h), so the rest of the show keeps its timing and its music.
class StandinPart : public pc::dos::Program {
  public:
    StandinPart(uint16_t start_tick, uint16_t end_tick) : start_(start_tick), end_(end_tick) {}
    uint16_t min_paragraphs() const override { return 0x10; }
    uint16_t max_paragraphs() const override { return 0x10; }
    void run(pc::Machine& machine, uint16_t psp) override;

  private:
    uint16_t start_, end_;
};

struct PartTimes {
    const char* name;
    uint16_t start_tick;
    uint16_t end_tick;
};

// Where each show part starts and ends on its run's music clock.
inline constexpr PartTimes kPartTimes[] = {
    {"PART1.EXE", 250, 4978},    {"PART2.EXE", 5130, 7735},  {"PART3.EXE", 8135, 12610},
    {"PART4.EXE", 13010, 18024}, {"CREDITS.EXE", 400, 5950},
};

}  // namespace app
