#pragma once
#include <memory>

#include "runtime/part_program.h"

namespace parts::credits {

// The part after the main show, under a host run of its own: four effect modules in fixed
// windows from music tick 400 of that run, and no end action. It begins on part four's last
// screen and ends on the credits picture with its palette faded nearly to black.
class CreditsProgram final : public runtime::PartProgram {
  public:
    static constexpr const char* kDosName = "CREDITS.EXE";
    static constexpr uint16_t kStartTick = 400;
    static constexpr uint16_t kEndTick = 5950;  // where the credits scroller's window ends

    CreditsProgram();
    ~CreditsProgram() override;

  private:
    struct Modules;
    std::unique_ptr<Modules> modules_;
};

}  // namespace parts::credits
