#pragma once
#include <memory>

#include "runtime/part_program.h"

namespace parts::part3 {

// The third show part: from music tick 8135 it fades part two's last screen to black, then
// shows the box wall, the block city, the mesh morph, the jelly cube and the picture pop-up in
// fixed windows, and exits with no end action, leaving the pop-up's picture for part four.
class Part3Program final : public runtime::PartProgram {
  public:
    static constexpr const char* kDosName = "PART3.EXE";
    static constexpr uint16_t kStartTick = 8135;

    Part3Program();
    ~Part3Program() override;

  private:
    struct Modules;
    std::unique_ptr<Modules> modules_;
};

}  // namespace parts::part3
