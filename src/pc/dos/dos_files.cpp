#include <algorithm>
#include <vector>

#include "pc/dos/dos.h"
#include "pc/dos/dos_path.h"
#include "pc/dos/dos_regs.h"
#include "pc/dos/memory_text.h"
#include "pc/machine.h"

namespace pc::dos {

namespace {

constexpr uint8_t kAccessModeMask = 0x07;
constexpr uint8_t kReadOnly = 0;
constexpr uint8_t kWriteOnly = 1;
constexpr uint8_t kReadWrite = 2;

}  // namespace

void Dos::open_file(Regs& regs) {
    uint8_t access = regs.al() & kAccessModeMask;
    if (access == kWriteOnly || access == kReadWrite) return fail(regs, DosError::AccessDenied);
    if (access != kReadOnly) return fail(regs, DosError::InvalidAccessCode);

    std::optional<std::string> path =
        read_asciiz(machine_.memory(), regs.ds, regs.dx, kMaxPathBytes);
    if (!path) return fail(regs, DosError::PathNotFound);
    Drive::Lookup lookup = drive_.find_file(*path);
    if (lookup.error != DosError::None) return fail(regs, lookup.error);
    std::shared_ptr<OpenFile> file = OpenFile::open(lookup.host_path);
    if (!file) return fail(regs, DosError::AccessDenied);
    std::optional<uint16_t> handle = current().handles.add(std::move(file));
    if (!handle) return fail(regs, DosError::TooManyOpenFiles);
    regs.ax = *handle;
    succeed(regs);
}

void Dos::close_file(Regs& regs) {
    if (!current().handles.close(regs.bx)) return fail(regs, DosError::InvalidHandle);
    succeed(regs);
}

// A read stops at the end of the buffer's segment (DOS never wraps a transfer), at the end
// of memory and at the end of the arena block it lands in, so that no control block and no
// other block is overwritten.
uint32_t Dos::bounded_transfer(uint16_t seg, uint16_t off, uint32_t count) const {
    uint32_t start = Memory::linear(seg, off);
    uint32_t limit = std::min(arena_.transfer_limit(start), Memory::kSize);
    if (limit <= start) return 0;
    return std::min({count, 0x10000u - off, limit - start});
}

void Dos::read_file(Regs& regs) {
    OpenFile* file = current().handles.get(regs.bx);
    if (!file) return fail(regs, DosError::InvalidHandle);
    uint32_t count = bounded_transfer(regs.ds, regs.dx, regs.cx);
    if (count == 0 && regs.cx != 0) return fail(regs, DosError::AccessDenied);

    std::vector<uint8_t> data(count);
    uint32_t got = file->read(data.data(), count);
    Memory& memory = machine_.memory();
    uint32_t start = Memory::linear(regs.ds, regs.dx);
    if (uint8_t* ram = memory.ram(start, got)) {
        std::copy_n(data.begin(), got, ram);
    } else {
        for (uint32_t i = 0; i < got; ++i) memory.write8(start + i, data[i]);
    }
    regs.ax = uint16_t(got);
    succeed(regs);
}

void Dos::seek_file(Regs& regs) {
    if (regs.al() > uint8_t(OpenFile::Origin::End)) return fail(regs, DosError::InvalidFunction);
    OpenFile* file = current().handles.get(regs.bx);
    if (!file) return fail(regs, DosError::InvalidHandle);
    uint32_t offset = (uint32_t(regs.cx) << 16) | regs.dx;
    uint32_t position = file->seek(OpenFile::Origin(regs.al()), offset);
    regs.ax = uint16_t(position);
    regs.dx = uint16_t(position >> 16);
    succeed(regs);
}

}  // namespace pc::dos
