#pragma once
#include <memory>

#include "runtime/part_program.h"

namespace parts::part1 {

// The opening show part: nine effect modules in fixed windows from music tick 250, then the
// finished work buffer copied to the screen.
class Part1Program final : public runtime::PartProgram {
  public:
    static constexpr const char* kDosName = "PART1.EXE";
    static constexpr uint16_t kStartTick = 250;

    Part1Program();
    ~Part1Program() override;

  private:
    struct Modules;
    std::unique_ptr<Modules> modules_;
};

}  // namespace parts::part1
