#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pc {
class Machine;
}

namespace pc::dos {

// A built-in DOS program. EXEC allocates its memory block from the arena (prefix included),
// builds its program segment prefix, lets it lay out its image, and runs it nested.
class Program {
  public:
    virtual ~Program() = default;

    // Paragraphs the image needs, the 16 of the prefix included; EXEC fails with error 8
    // when no free block is this large.
    virtual uint16_t min_paragraphs() const = 0;
    // Paragraphs the program asks for at most (FFFFh: all the largest free block, as an EXE
    // with the usual maximum allocation gets).
    virtual uint16_t max_paragraphs() const { return 0xFFFF; }

    // Writes the program's initial image (pictures, zeroed blocks) into its block; the image
    // starts right after the prefix, at segment psp + 10h.
    virtual void load(Machine& machine, uint16_t psp_segment) {
        (void)machine;
        (void)psp_segment;
    }

    // The entry. The program ends with DOS function 4Ch; returning ends it with code 0.
    virtual void run(Machine& machine, uint16_t psp_segment) = 0;
};

using ProgramFactory = std::function<std::unique_ptr<Program>()>;

// Thrown by DOS function 4Ch and caught by the EXEC that started the program.
struct ProgramExit {
    uint8_t return_code;
};

}  // namespace pc::dos
