#include "pc/dos/psp.h"

#include <algorithm>

#include "pc/memory.h"

namespace pc::dos {

namespace {

constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint16_t kPrefixBytes = 0x100;

struct SavedVector {
    uint8_t vector;
    uint16_t offset;
};
constexpr std::array<SavedVector, 3> kSavedVectors = {
    {{0x22, psp::kTerminateVector}, {0x23, psp::kBreakVector}, {0x24, psp::kCriticalVector}}};

void write_bytes(Memory& memory, uint16_t seg, uint16_t off, const uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) memory.write8(seg, uint16_t(off + i), bytes[i]);
}

}  // namespace

Fcb blank_fcb() {
    Fcb fcb{};
    std::fill(fcb.begin() + 1, fcb.begin() + 12, uint8_t(' '));
    return fcb;
}

void write_prefix(Memory& memory, uint16_t psp_segment, const PrefixFields& fields) {
    for (uint16_t off = 0; off < kPrefixBytes; ++off) memory.write8(psp_segment, off, 0);
    const uint8_t int20[] = {0xCD, 0x20};
    write_bytes(memory, psp_segment, psp::kInt20, int20, sizeof int20);
    memory.write16(psp_segment, psp::kMemoryTop, fields.memory_top);
    for (const SavedVector& saved : kSavedVectors)
        memory.write_far(psp_segment, saved.offset, memory.read_far(0, uint16_t(saved.vector * 4)));
    memory.write16(psp_segment, psp::kParent, fields.parent);
    memory.write16(psp_segment, psp::kEnvironment, fields.environment);
    const uint8_t dos_call[] = {0xCD, 0x21, 0xCB};
    write_bytes(memory, psp_segment, psp::kDosCall, dos_call, sizeof dos_call);
    write_bytes(memory, psp_segment, psp::kFcb1, fields.fcb1.data(), kFcbBytes);
    write_bytes(memory, psp_segment, psp::kFcb2, fields.fcb2.data(), kFcbBytes);

    auto length = uint8_t(std::min<size_t>(fields.tail.size(), psp::kMaxTailLength));
    memory.write8(psp_segment, psp::kTail, length);
    write_bytes(memory, psp_segment, psp::kTail + 1,
                reinterpret_cast<const uint8_t*>(fields.tail.data()), length);
    memory.write8(psp_segment, uint16_t(psp::kTail + 1 + length), kCarriageReturn);
}

std::string read_prefix_tail(const Memory& memory, uint16_t psp_segment) {
    // The length byte belongs to the program, so never read past the prefix whatever it says.
    uint8_t length = std::min<uint8_t>(memory.read8(psp_segment, psp::kTail), 0x7F);
    std::string tail;
    for (uint16_t i = 0; i < length; ++i)
        tail += char(memory.read8(psp_segment, uint16_t(psp::kTail + 1 + i)));
    return tail;
}

void restore_prefix_vectors(Memory& memory, uint16_t psp_segment) {
    for (const SavedVector& saved : kSavedVectors)
        memory.write_far(0, uint16_t(saved.vector * 4), memory.read_far(psp_segment, saved.offset));
}

}  // namespace pc::dos
