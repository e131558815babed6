#pragma once
#include <cstdint>
#include <string>

#include "pc/machine.h"

namespace app {

// Writes `text` with its terminating zero at seg:off of emulated memory.
void put_asciiz(pc::Machine& m, uint16_t seg, uint16_t off, const std::string& text);
// Runs `path` with `tail` through DOS EXEC; the path, tail and parameter block are written at
// scratch_seg:0000 (it needs 256 bytes). Returns false when DOS could not start it.
bool exec_program(pc::Machine& m, uint16_t scratch_seg, const std::string& path,
                  const std::string& tail);
// Shrinks the program's block (the prefix's segment) to `paragraphs`.
void resize_own_block(pc::Machine& m, uint16_t psp, uint16_t paragraphs);
// Prints through DOS function 09h (the text gets its '$' here).
void print_text(pc::Machine& m, uint16_t scratch_seg, const std::string& text);
// Reads the command tail from the prefix.
std::string read_tail(pc::Machine& m, uint16_t psp);
[[noreturn]] void terminate(pc::Machine& m, uint8_t code);

}  // namespace app
