#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/dos/dos_error.h"

namespace pc {
class Memory;
}

namespace pc::dos {

// One memory control block as it lies in memory: the paragraph in front of its block.
struct ArenaBlock {
    uint16_t mcb = 0;
    uint16_t owner = 0;  // the owning program's prefix segment; 0 while free
    uint16_t size = 0;   // paragraphs, the control block not included
    bool last = false;   // 'Z' rather than 'M'

    uint16_t segment() const { return uint16_t(mcb + 1); }
    uint32_t end() const { return uint32_t(mcb) + 1 + size; }  // segment after the block
    bool is_free() const { return owner == 0; }
    friend bool operator==(const ArenaBlock&, const ArenaBlock&) = default;
};

// The chain of memory control blocks from the first free paragraph up to 9FFFh, kept in
// emulated memory, where a program can read (and break) it as under DOS. First fit; free
// neighbours are merged lazily, when an allocation or a resize walks over them.
class MemoryArena {
  public:
    static constexpr uint16_t kEndSegment = 0xA000;
    static constexpr uint8_t kMiddleSignature = 'M';
    static constexpr uint8_t kLastSignature = 'Z';

    struct Allocation {
        DosError error = DosError::None;
        uint16_t segment = 0;  // the block's first paragraph, after its control block
        uint16_t largest = 0;  // with NotEnoughMemory: the largest free block
    };
    struct Resize {
        DosError error = DosError::None;
        uint16_t available = 0;  // with NotEnoughMemory: the most the block can have
    };

    // Formats the arena as one free block.
    MemoryArena(Memory& memory, uint16_t first_mcb);

    uint16_t first_mcb() const { return first_mcb_; }

    Allocation allocate(uint16_t paragraphs, uint16_t owner);
    DosError free(uint16_t segment);
    // Grows or shrinks in place; a grow that cannot be met leaves the block as large as
    // the free blocks after it allow.
    Resize resize(uint16_t segment, uint16_t paragraphs);
    // The largest free block (in `largest`), merging free neighbours on the way.
    Allocation largest_free();
    DosError set_owner(uint16_t segment, uint16_t owner);
    void release_owned_by(uint16_t owner);

    // The chain as it stands, or nothing when it is broken.
    std::optional<std::vector<ArenaBlock>> blocks() const;

    // The linear address at which a transfer into memory from `linear` upward must stop so
    // that it stays inside the block (or the region outside the arena) that holds `linear`
    // and never writes a control block. At or below `linear` when nothing may be written.
    uint32_t transfer_limit(uint32_t linear) const;

  private:
    DosError load(uint32_t mcb, ArenaBlock& out) const;
    void store(const ArenaBlock& block);
    DosError find(uint16_t segment, ArenaBlock& out) const;
    DosError absorb_free_successors(ArenaBlock& block);
    void split(ArenaBlock& block, uint16_t paragraphs);

    Memory& memory_;
    uint16_t first_mcb_;
};

}  // namespace pc::dos
