#pragma once
#include <cstdint>
#include <memory>

#include "pc/dos/program.h"
#include "pc/far_ptr.h"

namespace hosts {

// MIXHOST.EXE: the music host that plays through the mixing kit. Its path buffers, the
// all-zero EXEC block and its messages lie in its image; the clock and the saved vector are
// its own data while it runs.
class MixHost : public pc::dos::Program {
  public:
    static constexpr const char* kDosName = "MIXHOST.EXE";
    static constexpr uint16_t kKeptParagraphs = 2500;  // 40000 bytes, prefix included
    static constexpr uint16_t kPathBufferBytes = 14;
    static constexpr uint16_t kKitTimerDivisor = 154;

    // Offsets in the image (segment psp + 10h).
    struct Image {
        static constexpr uint16_t kChildPath = 0x00;
        static constexpr uint16_t kModulePath = kChildPath + kPathBufferBytes;
        static constexpr uint16_t kExecParamBlock = kModulePath + kPathBufferBytes;
        static constexpr uint16_t kMessages = kExecParamBlock + 14;
        static constexpr uint16_t kMessageBytes = 4;  // a letter, CR, LF, '$'
        static constexpr uint16_t kMessageCount = 6;
        static constexpr uint16_t kSize = kMessages + kMessageCount * kMessageBytes;
    };

    uint16_t min_paragraphs() const override;
    void load(pc::Machine& machine, uint16_t psp_segment) override;
    void run(pc::Machine& machine, uint16_t psp_segment) override;
};

// The host front of MIXHOST.EXE.
void mixhost_main(pc::Machine& machine, uint16_t psp_segment);

std::unique_ptr<pc::dos::Program> make_mixhost();

}  // namespace hosts
