#include "app/dos_program_calls.h"

#include "pc/dos/dos_calls.h"
#include "pc/dos/program.h"

namespace app {

void put_asciiz(pc::Machine& m, uint16_t seg, uint16_t off, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i)
        m.memory().write8(seg, uint16_t(off + i), uint8_t(text[i]));
    m.memory().write8(seg, uint16_t(off + text.size()), 0);
}

bool exec_program(pc::Machine& m, uint16_t scratch_seg, const std::string& path,
                  const std::string& tail) {
    // 00h parameter block (14 bytes), 10h command tail (length, text, CR), 90h the path.
    pc::Memory& mem = m.memory();
    size_t tail_len = std::min<size_t>(tail.size(), 126);
    mem.write8(scratch_seg, 0x10, uint8_t(tail_len));
    for (size_t i = 0; i < tail_len; ++i)
        mem.write8(scratch_seg, uint16_t(0x11 + i), uint8_t(tail[i]));
    mem.write8(scratch_seg, uint16_t(0x11 + tail_len), 0x0D);
    mem.write16(scratch_seg, 0x00, 0);  // environment: a copy of ours
    mem.write_far(scratch_seg, 0x02, pc::FarPtr{scratch_seg, 0x10});
    mem.write_far(scratch_seg, 0x06, pc::FarPtr{0, 0});
    mem.write_far(scratch_seg, 0x0A, pc::FarPtr{0, 0});
    put_asciiz(m, scratch_seg, 0x90, path.substr(0, 0x6F));
    return pc::dos::calls::exec(m, pc::FarPtr{scratch_seg, 0x90}, pc::FarPtr{scratch_seg, 0}).ok();
}

void print_text(pc::Machine& m, uint16_t scratch_seg, const std::string& text) {
    std::string shown = text.substr(0, 0xFE);
    for (size_t i = 0; i < shown.size(); ++i)
        m.memory().write8(scratch_seg, uint16_t(i), uint8_t(shown[i]));
    m.memory().write8(scratch_seg, uint16_t(shown.size()), '$');
    pc::dos::calls::print_string(m, scratch_seg, 0);
}

void terminate(pc::Machine& m, uint8_t code) {
    pc::dos::calls::terminate(m, code);
    throw pc::dos::ProgramExit{code};  // 4Ch returns only when no program runs
}

}  // namespace app
