#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace runtime {

// A part's 64 KB shared blocks live in its own program image, one after the other.
inline constexpr int kMaxSharedBlocks = 2;
inline constexpr uint16_t kSharedBlockParagraphs = 0x1000;
inline constexpr uint32_t kSharedBlockBytes = 0x10000;

enum class SharedBlock : uint8_t { a, b };  // shared_block_a, shared_block_b

// What a shared block holds at load: `image` from its start, zeros after it (an empty image
// is a zero-filled block).
struct SharedBlockImage {
    std::span<const uint8_t> image;
};

// The words in which the driver records each shared block's segment before it first reads
// the music clock; modules reach the blocks only through them.
class SharedBlockRecords {
  public:
    uint16_t segment(SharedBlock which) const { return segments_[size_t(which)]; }
    uint16_t shared_block_a() const { return segment(SharedBlock::a); }
    uint16_t shared_block_b() const { return segment(SharedBlock::b); }

    void record(SharedBlock which, uint16_t segment) { segments_[size_t(which)] = segment; }

  private:
    std::array<uint16_t, kMaxSharedBlocks> segments_{};
};

}  // namespace runtime
