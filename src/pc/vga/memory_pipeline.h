#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pc::vga {

class GraphicsController;
class Sequencer;

// The four 64 KB planes and the CPU's way into them: the window decode, chain-4 and odd/even
// addressing, the latches and the read and write modes. Byte p of the 32-bit word at plane
// offset P is plane p's byte at P, so one load fetches all four planes as the CRTC and the
// latches do.
//
// The accesses live in this header because the machine's memory path calls them for every
// video byte. configure() picks a short path for the register states the programs use most
// (plain chain-4 and planar writes, latch copies, plain reads); any other state goes through
// the whole pipeline. A pipeline built with Paths::Full always does, as a reference.
class MemoryPipeline {
  public:
    static constexpr uint32_t kPlaneSize = 0x10000;
    enum class Paths : uint8_t { Short, Full };

    explicit MemoryPipeline(Paths paths = Paths::Short);

    // Takes the decoded register state; call after any write that changes it.
    void configure(const Sequencer& sequencer, const GraphicsController& graphics);
    // The one register that planar drawing changes all the time; it picks no path.
    void set_map_mask(uint8_t map_mask) {
        map_mask_ = map_mask & 0x0F;
        enabled_planes_ = expand_planes(map_mask_);
    }

    uint8_t read(uint32_t linear_address) {
        uint32_t a = linear_address - window_base_;
        if (a >= window_size_) return 0xFF;
        switch (read_path_) {
            case ReadPath::Chain4:
                latches_ = word(uint16_t(a & 0xFFFC));
                return uint8_t(latches_ >> (8 * (a & 3)));
            case ReadPath::Planar:
                latches_ = word(uint16_t(a));
                return uint8_t(latches_ >> (8 * read_map_));
            default:
                return read_full(a);
        }
    }
    void write(uint32_t linear_address, uint8_t value) {
        write_run(linear_address, 1, [value](uint32_t) { return value; });
    }
    // The loop `for i < count: write(linear_address + i, byte_at(i))`, with the register
    // state held once; byte_at is called once for each i, in order, and must not read video
    // memory (copy_run does that).
    template <typename ByteAt>
    void write_run(uint32_t linear_address, uint32_t count, ByteAt byte_at) {
        uint32_t first = linear_address - window_base_;
        uint32_t size = window_size_;
        uint8_t* planes = bytes_.data();
        uint32_t enabled = enabled_planes_;
        switch (write_path_) {
            case WritePath::Chain4Plain: {
                // Mode 13h with a plain write: the byte goes to plane a & 3 unchanged.
                uint8_t map_mask = map_mask_;
                uint32_t i = 0;
                if (map_mask == 0x0F && first < size && count <= size - first) {
                    // Every plane on and all inside the window: four bytes make a word.
                    for (; i < count && (first + i) % 4; ++i)
                        planes[((first + i) & 0xFFFC) * 4 + (first + i) % 4] = byte_at(i);
                    for (; count - i >= 4; i += 4) {
                        uint32_t w = byte_at(i);
                        w |= uint32_t(byte_at(i + 1)) << 8;
                        w |= uint32_t(byte_at(i + 2)) << 16;
                        w |= uint32_t(byte_at(i + 3)) << 24;
                        std::memcpy(planes + ((first + i) & 0xFFFC) * 4, &w, 4);
                    }
                }
                for (; i < count; ++i) {
                    uint8_t value = byte_at(i);
                    uint32_t a = first + i, plane = a & 3;
                    if (a < size && (map_mask >> plane & 1))
                        planes[(a & 0xFFFC) * 4 + plane] = value;
                }
                return;
            }
            case WritePath::PlanarPlain:
                if (enabled == 0xFFFFFFFFu && first < size && count <= size - first) {
                    for (uint32_t i = 0; i < count; ++i) {
                        uint32_t data = replicate(byte_at(i));
                        std::memcpy(planes + size_t(uint16_t(first + i)) * 4, &data, 4);
                    }
                    return;
                }
                for (uint32_t i = 0; i < count; ++i) {
                    uint32_t data = replicate(byte_at(i));
                    if (first + i < size)
                        store_planes(planes + size_t(uint16_t(first + i)) * 4, data, enabled);
                }
                return;
            case WritePath::PlanarLatches:
                for (uint32_t i = 0; i < count; ++i) {
                    byte_at(i);  // called for its order only: the data is not used
                    if (first + i < size)
                        store_planes(planes + size_t(uint16_t(first + i)) * 4, latches_, enabled);
                }
                return;
            default:
                for (uint32_t i = 0; i < count; ++i) {
                    uint8_t value = byte_at(i);
                    if (first + i < size) write_full(first + i, value);
                }
                return;
        }
    }

    // The loop `for i < count: write(to + i, read(from + i))`: a REP MOVSB inside the window,
    // the way latch copies are made.
    void copy_run(uint32_t from, uint32_t to, uint32_t count) {
        if (read_path_ != ReadPath::Planar || write_path_ != WritePath::PlanarLatches) {
            for (uint32_t i = 0; i < count; ++i) write(to + i, read(from + i));
            return;
        }
        // The usual latch copy: each source word through the latches to the enabled planes.
        uint32_t source = from - window_base_, target = to - window_base_;
        uint32_t size = window_size_, enabled = enabled_planes_, latches = latches_;
        uint8_t* planes = bytes_.data();
        for (uint32_t i = 0; i < count; ++i) {
            if (source + i < size) latches = word(uint16_t(source + i));
            if (target + i < size)
                store_planes(planes + size_t(uint16_t(target + i)) * 4, latches, enabled);
        }
        latches_ = latches;
    }

    uint32_t word(uint16_t offset) const {
        uint32_t w;
        std::memcpy(&w, &bytes_[size_t(offset) * 4], 4);
        return w;
    }
    // All four planes as the CRTC fetches them: plane offset P at bytes 4P to 4P+3.
    const uint8_t* words() const { return bytes_.data(); }
    uint8_t plane_byte(int plane, uint16_t offset) const {
        return bytes_[size_t(offset) * 4 + (plane & 3)];
    }
    uint32_t latches() const { return latches_; }
    void clear_all() { std::fill(bytes_.begin(), bytes_.end(), uint8_t(0)); }

  private:
    static_assert(std::endian::native == std::endian::little, "plane p is byte p of a word");

    enum class ReadPath : uint8_t { Chain4, Planar, Full };
    enum class WritePath : uint8_t { Chain4Plain, PlanarPlain, PlanarLatches, Full };

    // Four plane bits as four bytes of 00h or FFh.
    static constexpr uint32_t expand_planes(uint8_t bits) {
        return ((bits & 0x0Fu) * 0x00204081u & 0x01010101u) * 0xFFu;
    }
    static constexpr uint32_t replicate(uint8_t byte) { return byte * 0x01010101u; }
    static constexpr uint8_t rotate_right(uint8_t v, int count) {
        return uint8_t((v >> count) | (v << ((8 - count) & 7)));
    }

    void set_word(uint16_t offset, uint32_t w) { std::memcpy(&bytes_[size_t(offset) * 4], &w, 4); }
    // Replaces the bytes of the enabled planes in the word at `at` with those of `w`.
    static void store_planes(uint8_t* at, uint32_t w, uint32_t enabled) {
        uint32_t old;
        std::memcpy(&old, at, 4);
        w = (old & ~enabled) | (w & enabled);
        std::memcpy(at, &w, 4);
    }
    void choose_paths(uint8_t enable_set_reset);
    uint8_t read_full(uint32_t a);
    void write_full(uint32_t a, uint8_t value);
    uint32_t combine(uint8_t value) const;

    std::vector<uint8_t> bytes_;
    uint32_t latches_ = 0;
    Paths paths_;

    // Decoded from the registers by configure().
    uint32_t window_base_ = 0xA0000;
    uint32_t window_size_ = 0x10000;
    ReadPath read_path_ = ReadPath::Full;
    WritePath write_path_ = WritePath::Full;
    bool chain4_ = false;
    bool write_odd_even_ = false;
    bool read_odd_even_ = false;
    uint8_t map_mask_ = 0;
    uint32_t enabled_planes_ = 0;  // the map mask, one byte of 00 or FF per plane
    uint8_t read_map_ = 0;
    bool read_compare_ = false;
    uint32_t compare_ = 0;    // colour compare, one byte of 00 or FF per plane
    uint32_t dont_care_ = 0;  // colour don't care, likewise
    uint8_t write_mode_ = 0;
    uint8_t rotate_ = 0;
    uint8_t function_ = 0;
    uint32_t set_reset_ = 0;
    uint32_t enable_set_reset_ = 0;
    uint8_t bit_mask_ = 0;
};

inline uint8_t MemoryPipeline::read_full(uint32_t a) {
    uint16_t offset;
    uint8_t plane;
    if (chain4_) {
        offset = uint16_t(a & 0xFFFC);
        plane = uint8_t(a & 3);
    } else if (read_odd_even_) {
        offset = uint16_t(a & 0xFFFE);
        plane = uint8_t((read_map_ & 2) | (a & 1));
    } else {
        offset = uint16_t(a);
        plane = read_map_;
    }
    latches_ = word(offset);
    if (!read_compare_) return uint8_t(latches_ >> (8 * plane));
    // Colour compare: a bit is set where every plane that counts matches its compare bit.
    uint32_t differ = (latches_ ^ compare_) & dont_care_;
    uint8_t any = uint8_t(differ | differ >> 8 | differ >> 16 | differ >> 24);
    return uint8_t(~any);
}

inline uint32_t MemoryPipeline::combine(uint8_t value) const {
    uint8_t rotated = rotate_right(value, rotate_);
    uint32_t source;
    uint32_t mask;
    switch (write_mode_) {
        case 1:
            return latches_;
        case 2:
            source = expand_planes(value & 0x0F);
            mask = replicate(bit_mask_);
            break;
        case 3:
            source = set_reset_;
            mask = replicate(uint8_t(bit_mask_ & rotated));
            break;
        default:
            source = (replicate(rotated) & ~enable_set_reset_) | (set_reset_ & enable_set_reset_);
            mask = replicate(bit_mask_);
            break;
    }
    uint32_t result;
    switch (function_) {
        case 1:
            result = source & latches_;
            break;
        case 2:
            result = source | latches_;
            break;
        case 3:
            result = source ^ latches_;
            break;
        default:
            result = source;
            break;
    }
    return (result & mask) | (latches_ & ~mask);
}

inline void MemoryPipeline::write_full(uint32_t a, uint8_t value) {
    uint16_t offset;
    uint8_t planes;
    if (chain4_) {
        offset = uint16_t(a & 0xFFFC);
        planes = uint8_t(map_mask_ & (1u << (a & 3)));
    } else if (write_odd_even_) {
        offset = uint16_t(a & 0xFFFE);
        planes = uint8_t(map_mask_ & ((a & 1) ? 0x0A : 0x05));
    } else {
        offset = uint16_t(a);
        planes = map_mask_;
    }
    if (!planes) return;
    uint32_t enabled = expand_planes(planes);
    uint32_t stored = (word(offset) & ~enabled) | (combine(value) & enabled);
    set_word(offset, stored);
}

}  // namespace pc::vga
