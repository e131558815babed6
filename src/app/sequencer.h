#pragma once
#include "pc/dos/program.h"

namespace app {

// SEQUENCE.EXE: the main show's child of the host; runs PART1.EXE to PART4.EXE one after
// another and returns when the last has exited.
class Sequencer : public pc::dos::Program {
  public:
    static constexpr const char* kName = "SEQUENCE.EXE";
    uint16_t min_paragraphs() const override { return kParagraphs; }
    uint16_t max_paragraphs() const override { return kParagraphs; }
    void run(pc::Machine& machine, uint16_t psp) override;

    static constexpr uint16_t kParagraphs = 0x20;
};

}  // namespace app
