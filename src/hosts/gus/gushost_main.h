#pragma once
#include <cstdint>
#include <memory>

#include "pc/dos/program.h"

namespace pc {
class Machine;
}

namespace hosts::gus {

inline constexpr uint16_t kGushostParagraphs = 1250;  // 20000 bytes, prefix included
inline constexpr uint16_t kPathBufferBytes = 70;

// The host front of GUSHOST.EXE: decode the tail, copy the paths, reset the card, load the
// module and play it, serve the music clock while the child runs, fade out, stop, exit 0.
void gushost_main(pc::Machine& machine, uint16_t psp_segment);

// GUSHOST.EXE as a DOS program: its messages, path buffers and module header buffer live in
// its own image.
class GusHost : public pc::dos::Program {
  public:
    static constexpr const char* kDosName = "GUSHOST.EXE";

    uint16_t min_paragraphs() const override { return kGushostParagraphs; }
    void load(pc::Machine& machine, uint16_t psp_segment) override;
    void run(pc::Machine& machine, uint16_t psp_segment) override {
        gushost_main(machine, psp_segment);
    }
};

std::unique_ptr<pc::dos::Program> make_gushost();

}  // namespace hosts::gus
