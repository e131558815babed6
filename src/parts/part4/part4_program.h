#pragma once
#include <memory>

#include "runtime/part_program.h"

namespace parts::part4 {

// The last program of the main show: from music tick 13010, a black quad swinging over part
// three's picture, the lens window, four tunnels over a skyline band and the picture unfold;
// then one more call of the unfold with the final frame tick, which leaves the show's last
// screen for the credits.
class Part4Program final : public runtime::PartProgram {
  public:
    static constexpr const char* kDosName = "PART4.EXE";
    static constexpr uint16_t kStartTick = 13010;
    static constexpr uint16_t kEndTick = 18024;  // where the picture unfold's window ends

    Part4Program();
    ~Part4Program() override;

  private:
    struct Modules;
    std::unique_ptr<Modules> modules_;
};

}  // namespace parts::part4
