#pragma once
#include <cstdint>
#include <string>

#include "pc/dos/dos_error.h"
#include "pc/dos/psp.h"
#include "pc/far_ptr.h"
#include "pc/machine.h"
#include "pc/regs.h"

// Thin wrappers over int 21h for the programs: each builds the registers, calls DOS through
// the vector table as a program's INT 21h would, and hands back what DOS returned.
namespace pc::dos::calls {

// What DOS returned: the registers, and on failure the error code in AX.
struct Reply {
    Regs regs;

    bool ok() const { return !regs.carry(); }
    DosError error() const { return ok() ? DosError::None : DosError(regs.ax); }
};

inline Reply call(Machine& machine, Regs regs) {
    machine.interrupt(0x21, regs);
    return Reply{regs};
}

inline Regs with_ax(uint16_t ax) {
    Regs regs;
    regs.ax = ax;
    return regs;
}

// 09h: prints the text at seg:off up to its '$'.
inline void print_string(Machine& machine, uint16_t seg, uint16_t off) {
    Regs regs = with_ax(0x0900);
    regs.ds = seg;
    regs.dx = off;
    call(machine, regs);
}

// 25h.
inline void set_vector(Machine& machine, uint8_t vector, FarPtr handler) {
    Regs regs = with_ax(uint16_t(0x2500 | vector));
    regs.ds = handler.segment;
    regs.dx = handler.offset;
    call(machine, regs);
}

// 35h.
inline FarPtr get_vector(Machine& machine, uint8_t vector) {
    Reply reply = call(machine, with_ax(uint16_t(0x3500 | vector)));
    return FarPtr{reply.regs.es, reply.regs.bx};
}

// 3D00h: opens the file whose zero-terminated path is at seg:off; AX = the handle.
inline Reply open_file(Machine& machine, uint16_t seg, uint16_t off) {
    Regs regs = with_ax(0x3D00);
    regs.ds = seg;
    regs.dx = off;
    return call(machine, regs);
}

// 3Fh: reads up to `count` bytes to seg:off; AX = the bytes read.
inline Reply read_file(Machine& machine, uint16_t handle, uint16_t count, uint16_t seg,
                       uint16_t off) {
    Regs regs = with_ax(0x3F00);
    regs.bx = handle;
    regs.cx = count;
    regs.ds = seg;
    regs.dx = off;
    return call(machine, regs);
}

// 42h: moves the position by `offset` from the start (0), the position (1) or the end (2);
// DX:AX = the new position.
inline Reply seek_file(Machine& machine, uint16_t handle, uint8_t origin, uint32_t offset) {
    Regs regs = with_ax(uint16_t(0x4200 | origin));
    regs.bx = handle;
    regs.cx = uint16_t(offset >> 16);
    regs.dx = uint16_t(offset);
    return call(machine, regs);
}

inline uint32_t position_of(const Reply& reply) {
    return (uint32_t(reply.regs.dx) << 16) | reply.regs.ax;
}

// 3Eh.
inline Reply close_file(Machine& machine, uint16_t handle) {
    Regs regs = with_ax(0x3E00);
    regs.bx = handle;
    return call(machine, regs);
}

// 48h: AX = the block's segment; on failure BX = the largest free block.
inline Reply allocate(Machine& machine, uint16_t paragraphs) {
    Regs regs = with_ax(0x4800);
    regs.bx = paragraphs;
    return call(machine, regs);
}

// 49h.
inline Reply free_block(Machine& machine, uint16_t segment) {
    Regs regs = with_ax(0x4900);
    regs.es = segment;
    return call(machine, regs);
}

// 4Ah: on failure BX = the most the block can have (and it now has that much).
inline Reply resize_block(Machine& machine, uint16_t segment, uint16_t paragraphs) {
    Regs regs = with_ax(0x4A00);
    regs.es = segment;
    regs.bx = paragraphs;
    return call(machine, regs);
}

// 4B00h: runs the program whose zero-terminated path is at `path` with the parameter block
// (see exec_block) at `block`, and returns when it has ended.
inline Reply exec(Machine& machine, FarPtr path, FarPtr block) {
    Regs regs = with_ax(0x4B00);
    regs.ds = path.segment;
    regs.dx = path.offset;
    regs.es = block.segment;
    regs.bx = block.offset;
    return call(machine, regs);
}

// 4Ch: ends the running program; returns only when no program is running.
inline void terminate(Machine& machine, uint8_t return_code) {
    call(machine, with_ax(uint16_t(0x4C00 | return_code)));
}

// 4Dh: the return code of the last child in AL (AH = 0, a normal end); DOS hands it out once.
inline uint16_t get_return_code(Machine& machine) {
    return call(machine, with_ax(0x4D00)).regs.ax;
}

// The program's command tail from its prefix, without the length byte and the CR.
inline std::string command_tail(Machine& machine, uint16_t psp_segment) {
    return read_prefix_tail(machine.memory(), psp_segment);
}

}  // namespace pc::dos::calls
