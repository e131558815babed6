#include "hosts/gus/loader_dos.h"

#include "pc/machine.h"

namespace hosts::gus {

namespace {

constexpr uint8_t kDosVector = 0x21;

pc::Regs call_dos(pc::Machine& machine, pc::Regs regs) {
    machine.interrupt(kDosVector, regs);
    return regs;
}

}  // namespace

bool LoaderDos::file_open(pc::FarPtr path) {
    pc::Regs regs;
    regs.ax = 0x3D00;
    regs.ds = path.segment;
    regs.dx = path.offset;
    regs = call_dos(machine_, regs);
    if (regs.carry()) return false;
    handle_ = regs.ax;
    return true;
}

bool LoaderDos::file_read(pc::FarPtr buffer, uint16_t count) {
    pc::Regs regs;
    regs.ax = 0x3F00;
    regs.bx = handle_;
    regs.cx = count;
    regs.ds = buffer.segment;
    regs.dx = buffer.offset;
    return !call_dos(machine_, regs).carry();
}

void LoaderDos::file_rewind() {
    pc::Regs regs;
    regs.ax = 0x4200;
    regs.bx = handle_;
    call_dos(machine_, regs);
}

bool LoaderDos::file_close() {
    pc::Regs regs;
    regs.ax = 0x3E00;
    regs.bx = handle_;
    return !call_dos(machine_, regs).carry();
}

std::optional<uint16_t> LoaderDos::alloc_block(uint16_t paragraphs) {
    pc::Regs regs;
    regs.ax = 0x4800;
    regs.bx = paragraphs;
    regs = call_dos(machine_, regs);
    if (regs.carry()) return std::nullopt;
    return regs.ax;
}

bool LoaderDos::free_block(uint16_t segment) {
    pc::Regs regs;
    regs.ax = 0x4900;
    regs.es = segment;
    return !call_dos(machine_, regs).carry();
}

}  // namespace hosts::gus
