#pragma once
#include <cstdint>
#include <span>

#include "pc/machine.h"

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
        if (machine_) return machine_->read8(segment_, offset);
        return offset < bytes_.size() ? bytes_[offset] : 0;
    }
    void write8(uint16_t offset, uint8_t value) {
        if (machine_)
            machine_->write8(segment_, offset, value);
        else if (offset < bytes_.size())
            bytes_[offset] = value;
    }
    // The loop `for i < count: write8(offset + i, byte_at(i))`, byte_at called once for each
    // i in order; through the machine it runs as Machine::write_run, so byte_at must not use
    // the machine.
    template <typename ByteAt>
    void write_run(uint16_t offset, uint32_t count, ByteAt byte_at) {
        if (machine_) {
            machine_->write_run(segment_, offset, count, byte_at);
            return;
        }
        for (uint32_t i = 0; i < count; ++i) write8(uint16_t(offset + i), byte_at(i));
    }
    // The same for a byte_at that reads `source`: when that goes through the machine, the
    // bytes go one at a time.
    template <typename ByteAt>
    void write_run_reading(const Segment& source, uint16_t offset, uint32_t count, ByteAt byte_at) {
        if (!source.machine_) {
            write_run(offset, count, byte_at);
            return;
        }
        for (uint32_t i = 0; i < count; ++i) write8(uint16_t(offset + i), byte_at(i));
    }
    // REP STOSB from `offset`, wrapping within the segment.
    void fill(uint16_t offset, uint32_t count, uint8_t value);
    // REP MOVSB of `count` bytes from here at `from` to `destination` at `to`, each offset
    // wrapping within its segment.
    void copy_to(uint16_t from, Segment destination, uint16_t to, uint32_t count) const;

  private:
    Segment(pc::Machine& machine, uint16_t segment) : machine_(&machine), segment_(segment) {}
    explicit Segment(std::span<uint8_t> bytes) : bytes_(bytes) {}
    bool whole_ram() const { return !machine_ && bytes_.size() == 0x10000; }

    pc::Machine* machine_ = nullptr;  // set when the accesses go through the machine
    uint16_t segment_ = 0;
    std::span<uint8_t> bytes_;
};

// The 64 KB at segment:0 as plain RAM (a shared block, to view as a PaletteImage); empty when
// any of it is not plain RAM below the video window.
std::span<uint8_t> segment_ram(pc::Machine& machine, uint16_t segment);

}  // namespace toolkit
