#include "hosts/host_front.h"

#include "pc/dos/dos_calls.h"

namespace hosts {

namespace dos = pc::dos::calls;

namespace {

// A letter's value is its code - 41h as an unsigned byte; above 15 it is no letter.
constexpr uint8_t kLetterBase = 0x41;
constexpr uint8_t kLargestLetterValue = 15;

// Reads four letters into a 16-bit value, lowest hexadecimal digit first.
TailCheck decode_group(pc::Machine& m, uint16_t psp, uint16_t& cursor, uint8_t& remaining,
                       uint16_t& value, TailCheck cut, TailCheck bad_letter) {
    for (int letter = 0; letter < 4; ++letter) {
        if (remaining == 0) return cut;
        uint8_t digit = uint8_t(m.read8(psp, cursor) - kLetterBase);
        if (digit > kLargestLetterValue) return bad_letter;
        value = uint16_t((value >> 4) | (digit << 12));
        cursor = uint16_t(cursor + 1);
        remaining = uint8_t(remaining - 1);
    }
    return TailCheck::Ok;
}

// Copies one zero-terminated string of at most `capacity` bytes; false if it does not fit.
bool copy_bounded(pc::Machine& m, pc::FarPtr from, uint16_t& from_offset, pc::FarPtr to,
                  uint16_t capacity) {
    for (uint16_t i = 0; i < capacity; ++i) {
        uint8_t byte = m.read8(from.segment, from_offset);
        from_offset = uint16_t(from_offset + 1);
        m.write8(to.segment, uint16_t(to.offset + i), byte);
        if (byte == 0) return true;
    }
    return false;
}

}  // namespace

TailDecode decode_host_params_address(pc::Machine& m, uint16_t psp) {
    uint8_t length = m.read8(psp, kCommandTailOffset);
    // The first character (the blank after the program name) is skipped; an empty tail
    // counts as one that ends before the first letter.
    uint8_t remaining = length == 0 ? 0 : uint8_t(length - 1);
    uint16_t cursor = kCommandTailOffset + 2;
    TailDecode result;
    result.check = decode_group(m, psp, cursor, remaining, result.params.offset,
                                TailCheck::OffsetCut, TailCheck::OffsetLetter);
    if (!result.ok()) return result;
    result.check = decode_group(m, psp, cursor, remaining, result.params.segment,
                                TailCheck::SegmentCut, TailCheck::SegmentLetter);
    if (!result.ok()) return result;
    if (remaining != 0) result.check = TailCheck::Trailing;
    return result;
}

TailCheck copy_host_paths(pc::Machine& m, pc::FarPtr params, const PathBuffers& buffers) {
    uint16_t from = uint16_t(params.offset + 2);
    if (!copy_bounded(m, params, from, buffers.child_path, buffers.capacity))
        return TailCheck::PathTooLong;
    if (!copy_bounded(m, params, from, buffers.module_path, buffers.capacity))
        return TailCheck::PathTooLong;
    return TailCheck::Ok;
}

void write_dos_string(pc::Machine& m, pc::FarPtr where, std::string_view text) {
    uint16_t offset = where.offset;
    for (char c : text) {
        m.write8(where.segment, offset, uint8_t(c));
        offset = uint16_t(offset + 1);
    }
    m.write8(where.segment, offset, '$');
}

void resize_program_block(pc::Machine& m, uint16_t psp, uint16_t paragraphs) {
    dos::resize_block(m, psp, paragraphs);
}

void print_dos_string(pc::Machine& m, pc::FarPtr text) {
    dos::print_string(m, text.segment, text.offset);
}

pc::FarPtr get_interrupt_vector(pc::Machine& m, uint8_t vector) {
    return dos::get_vector(m, vector);
}

void set_interrupt_vector(pc::Machine& m, uint8_t vector, pc::FarPtr handler) {
    dos::set_vector(m, vector, handler);
}

void exec_child(pc::Machine& m, pc::FarPtr child_path, pc::FarPtr exec_param_block) {
    dos::exec(m, child_path, exec_param_block);
}

void exit_program(pc::Machine& m) {
    dos::terminate(m, 0);
}

pc::FarPtr install_music_clock(pc::Machine& m, pc::FarPtr handler) {
    pc::FarPtr saved = get_interrupt_vector(m, kMusicClockVector);
    set_interrupt_vector(m, kMusicClockVector, handler);
    return saved;
}

void restore_music_clock(pc::Machine& m, pc::FarPtr saved_clock_vector) {
    set_interrupt_vector(m, kMusicClockVector, saved_clock_vector);
}

uint16_t read_music_clock(pc::Machine& m) {
    pc::Regs r;
    m.interrupt(kMusicClockVector, r);
    return r.ax;
}

void fade_out_music(const std::function<uint16_t()>& read_tick, uint16_t& master_volume) {
    uint16_t reference = read_tick();
    for (;;) {
        uint16_t tick;
        do {
            tick = read_tick();
        } while (tick == reference);
        master_volume = uint16_t(master_volume - 1);
        if (master_volume == 0) return;
        reference = tick;
    }
}

HandlerSlot::HandlerSlot(pc::Machine& machine, std::string name, pc::Handler handler)
    : machine_(machine), address_(machine.register_handler(std::move(name), std::move(handler))) {}

HandlerSlot::~HandlerSlot() {
    machine_.unregister_handler(address_);
}

}  // namespace hosts
