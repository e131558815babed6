#pragma once
#include <memory>

#include "runtime/part_program.h"

namespace parts::part2 {

// The second show part: from music tick 5130 a palette cross-fade, the clipped star, the trail
// object and the vertical unfold; the end action draws the unfold's finished picture.
class Part2Program final : public runtime::PartProgram {
  public:
    static constexpr const char* kDosName = "PART2.EXE";
    static constexpr uint16_t kStartTick = 5130;

    Part2Program();
    ~Part2Program() override;

  private:
    struct Modules;
    std::unique_ptr<Modules> modules_;
};

}  // namespace parts::part2
