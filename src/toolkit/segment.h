#pragma once
#include <cstdint>
#include <span>

namespace pc {
class Machine;
}

namespace toolkit {

// A 64 KB segment as a routine sees it through its segment register: offsets are 16-bit and
// wrap. Plain RAM (a shared block) is accessed directly; anything that may touch the video
// window goes through the machine, so those accesses cost video-memory time. A module's own
// buffer can stand in for a segment too; offsets past its end read 0 and ignore writes.
class Segment {
  public:
    static Segment of(pc::Machine& machine, uint16_t segment);
    static Segment of_buffer(std::span<uint8_t> buffer) { return Segment(buffer); }

    uint8_t read8(uint16_t offset) const {
        if (machine_) return read_through_machine(offset);
        return offset < bytes_.size() ? bytes_[offset] : 0;
    }
    void write8(uint16_t offset, uint8_t value) {
        if (machine_)
            write_through_machine(offset, value);
        else if (offset < bytes_.size())
            bytes_[offset] = value;
    }
    // REP STOSB from `offset`, wrapping within the segment.
    void fill(uint16_t offset, uint32_t count, uint8_t value);

  private:
    Segment(pc::Machine& machine, uint16_t segment) : machine_(&machine), segment_(segment) {}
    explicit Segment(std::span<uint8_t> bytes) : bytes_(bytes) {}
    uint8_t read_through_machine(uint16_t offset) const;
    void write_through_machine(uint16_t offset, uint8_t value);

    pc::Machine* machine_ = nullptr;  // set when the accesses go through the machine
    uint16_t segment_ = 0;
    std::span<uint8_t> bytes_;
};

// The 64 KB at segment:0 as plain RAM (a shared block, to view as a PaletteImage); empty when
// any of it is not plain RAM below the video window.
std::span<uint8_t> segment_ram(pc::Machine& machine, uint16_t segment);

}  // namespace toolkit
