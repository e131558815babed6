#pragma once
#include <cstdint>
#include <string>

#include "pc/machine.h"

// What the launcher, the sequencer and the stand-ins need of DOS beyond the plain int 21h
// wrappers of pc/dos/dos_calls.h: strings laid into their own memory around the calls.
namespace app {

// Writes `text` with its terminating zero at seg:off of emulated memory.
void put_asciiz(pc::Machine& m, uint16_t seg, uint16_t off, const std::string& text);
// Runs `path` with `tail` through DOS EXEC; the path, tail and parameter block are written at
// scratch_seg:0000 (it needs 256 bytes). Returns false when DOS could not start it.
bool exec_program(pc::Machine& m, uint16_t scratch_seg, const std::string& path,
                  const std::string& tail);
// Prints through DOS function 09h (the text gets its '$' here), using scratch_seg:0000.
void print_text(pc::Machine& m, uint16_t scratch_seg, const std::string& text);
// Ends the program through DOS function 4Ch.
[[noreturn]] void terminate(pc::Machine& m, uint8_t code);

}  // namespace app
