#include "hosts/gus/loader_dos.h"

#include "pc/dos/dos_calls.h"

namespace hosts::gus {

namespace calls = pc::dos::calls;

bool LoaderDos::file_open(pc::FarPtr path) {
    calls::Reply reply = calls::open_file(machine_, path.segment, path.offset);
    if (!reply.ok()) return false;
    handle_ = reply.regs.ax;
    return true;
}

bool LoaderDos::file_read(pc::FarPtr buffer, uint16_t count) {
    return calls::read_file(machine_, handle_, count, buffer.segment, buffer.offset).ok();
}

void LoaderDos::file_rewind() {
    calls::seek_file(machine_, handle_, 0, 0);
}

bool LoaderDos::file_close() {
    return calls::close_file(machine_, handle_).ok();
}

std::optional<uint16_t> LoaderDos::alloc_block(uint16_t paragraphs) {
    calls::Reply reply = calls::allocate(machine_, paragraphs);
    if (!reply.ok()) return std::nullopt;
    return reply.regs.ax;
}

bool LoaderDos::free_block(uint16_t segment) {
    return calls::free_block(machine_, segment).ok();
}

}  // namespace hosts::gus
