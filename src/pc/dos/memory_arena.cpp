#include "pc/dos/memory_arena.h"

#include <algorithm>

#include "pc/memory.h"

namespace pc::dos {

namespace {

constexpr uint16_t kOwnerOffset = 1;
constexpr uint16_t kSizeOffset = 3;

}  // namespace

MemoryArena::MemoryArena(Memory& memory, uint16_t first_mcb)
    : memory_(memory), first_mcb_(first_mcb) {
    store(ArenaBlock{first_mcb, 0, uint16_t(kEndSegment - first_mcb - 1), true});
}

DosError MemoryArena::load(uint32_t mcb, ArenaBlock& out) const {
    if (mcb < first_mcb_ || mcb >= kEndSegment) return DosError::ArenaTrashed;
    auto seg = uint16_t(mcb);
    uint8_t signature = memory_.read8(seg, 0);
    if (signature != kMiddleSignature && signature != kLastSignature) return DosError::ArenaTrashed;
    out = ArenaBlock{seg, memory_.read16(seg, kOwnerOffset), memory_.read16(seg, kSizeOffset),
                     signature == kLastSignature};
    // The chain must tile the arena exactly: the last block ends at A000h, no other does.
    if (out.last ? out.end() != kEndSegment : out.end() >= kEndSegment)
        return DosError::ArenaTrashed;
    return DosError::None;
}

void MemoryArena::store(const ArenaBlock& block) {
    memory_.write8(block.mcb, 0, block.last ? kLastSignature : kMiddleSignature);
    memory_.write16(block.mcb, kOwnerOffset, block.owner);
    memory_.write16(block.mcb, kSizeOffset, block.size);
}

DosError MemoryArena::find(uint16_t segment, ArenaBlock& out) const {
    uint32_t mcb = first_mcb_;
    for (;;) {
        if (DosError e = load(mcb, out); e != DosError::None) return e;
        if (out.segment() == segment) return DosError::None;
        if (out.last || out.mcb >= segment) return DosError::InvalidBlock;
        mcb = out.end();
    }
}

DosError MemoryArena::absorb_free_successors(ArenaBlock& block) {
    while (!block.last) {
        ArenaBlock next;
        if (DosError e = load(block.end(), next); e != DosError::None) return e;
        if (!next.is_free()) break;
        block.size = uint16_t(block.size + 1 + next.size);
        block.last = next.last;
    }
    store(block);
    return DosError::None;
}

void MemoryArena::split(ArenaBlock& block, uint16_t paragraphs) {
    if (block.size == paragraphs) return;
    store(ArenaBlock{uint16_t(block.mcb + 1 + paragraphs), 0, uint16_t(block.size - paragraphs - 1),
                     block.last});
    block.size = paragraphs;
    block.last = false;
}

MemoryArena::Allocation MemoryArena::allocate(uint16_t paragraphs, uint16_t owner) {
    uint16_t largest = 0;
    uint32_t mcb = first_mcb_;
    for (;;) {
        ArenaBlock block;
        if (DosError e = load(mcb, block); e != DosError::None) return {e};
        if (block.is_free()) {
            if (DosError e = absorb_free_successors(block); e != DosError::None) return {e};
            if (block.size >= paragraphs) {
                split(block, paragraphs);
                block.owner = owner;
                store(block);
                return {DosError::None, block.segment()};
            }
            largest = std::max(largest, block.size);
        }
        if (block.last) return {DosError::NotEnoughMemory, 0, largest};
        mcb = block.end();
    }
}

DosError MemoryArena::free(uint16_t segment) {
    ArenaBlock block;
    if (DosError e = find(segment, block); e != DosError::None) return e;
    block.owner = 0;
    store(block);
    return DosError::None;
}

MemoryArena::Resize MemoryArena::resize(uint16_t segment, uint16_t paragraphs) {
    ArenaBlock block;
    if (DosError e = find(segment, block); e != DosError::None) return {e};
    if (DosError e = absorb_free_successors(block); e != DosError::None) return {e};
    if (block.size < paragraphs) {
        store(block);
        return {DosError::NotEnoughMemory, block.size};
    }
    split(block, paragraphs);
    store(block);
    return {};
}

MemoryArena::Allocation MemoryArena::largest_free() {
    Allocation result{DosError::None};
    uint32_t mcb = first_mcb_;
    for (;;) {
        ArenaBlock block;
        if (DosError e = load(mcb, block); e != DosError::None) return {e};
        if (block.is_free()) {
            if (DosError e = absorb_free_successors(block); e != DosError::None) return {e};
            result.largest = std::max(result.largest, block.size);
        }
        if (block.last) return result;
        mcb = block.end();
    }
}

DosError MemoryArena::set_owner(uint16_t segment, uint16_t owner) {
    ArenaBlock block;
    if (DosError e = find(segment, block); e != DosError::None) return e;
    block.owner = owner;
    store(block);
    return DosError::None;
}

void MemoryArena::release_owned_by(uint16_t owner) {
    uint32_t mcb = first_mcb_;
    for (;;) {
        ArenaBlock block;
        if (load(mcb, block) != DosError::None) return;
        if (block.owner == owner) {
            block.owner = 0;
            store(block);
        }
        if (block.last) return;
        mcb = block.end();
    }
}

std::optional<std::vector<ArenaBlock>> MemoryArena::blocks() const {
    std::vector<ArenaBlock> chain;
    uint32_t mcb = first_mcb_;
    for (;;) {
        ArenaBlock block;
        if (load(mcb, block) != DosError::None) return std::nullopt;
        chain.push_back(block);
        if (block.last) return chain;
        mcb = block.end();
    }
}

uint32_t MemoryArena::transfer_limit(uint32_t linear) const {
    uint32_t arena_start = uint32_t(first_mcb_) * 16;
    uint32_t arena_end = uint32_t(kEndSegment) * 16;
    if (linear < arena_start) return arena_start;
    if (linear >= arena_end) return Memory::kSize;
    uint32_t mcb = first_mcb_;
    for (;;) {
        ArenaBlock block;
        if (load(mcb, block) != DosError::None) return linear;  // a broken chain bounds nothing
        if (linear < block.end() * 16) {
            return linear < uint32_t(block.segment()) * 16 ? linear : block.end() * 16;
        }
        mcb = block.end();
    }
}

}  // namespace pc::dos
