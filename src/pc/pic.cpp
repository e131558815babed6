#include "pc/pic.h"

namespace pc {

namespace {
int highest_bit_line(uint8_t bits) {
    for (int line = 0; line < 8; ++line)
        if (bits & (1u << line)) return line;
    return 8;
}
}  // namespace

Pic::Pic() {}

uint8_t Pic::in8(uint16_t port) {
    if (port == kDataPort) return imr_;
    return read_isr_ ? isr_ : irr_;
}

void Pic::out8(uint16_t port, uint8_t value) {
    if (port == kCommandPort)
        write_command(value);
    else
        write_data(value);
}

void Pic::write_command(uint8_t value) {
    if (value & 0x10) {  // ICW1
        expect_icw4_ = value & 0x01;
        expect_icw3_ = !(value & 0x02);
        init_step_ = InitStep::Icw2;
        imr_ = 0;
        isr_ = 0;
        irr_ = 0;
        auto_eoi_ = false;
        read_isr_ = false;
        return;
    }
    if (value & 0x08) {  // OCW3
        if (value & 0x02) read_isr_ = value & 0x01;
        return;
    }
    // OCW2: only the end-of-interrupt commands matter here.
    uint8_t command = value >> 5;
    if (command == 1) {
        end_of_interrupt();
    } else if (command == 3) {
        isr_ &= uint8_t(~(1u << (value & 7)));
    }
}

void Pic::write_data(uint8_t value) {
    switch (init_step_) {
        case InitStep::Icw2:
            vector_base_ = value & 0xF8;
            init_step_ = expect_icw3_   ? InitStep::Icw3
                         : expect_icw4_ ? InitStep::Icw4
                                        : InitStep::None;
            return;
        case InitStep::Icw3:
            init_step_ = expect_icw4_ ? InitStep::Icw4 : InitStep::None;
            return;
        case InitStep::Icw4:
            auto_eoi_ = value & 0x02;
            init_step_ = InitStep::None;
            return;
        case InitStep::None:
            imr_ = value;
            return;
    }
}

void Pic::end_of_interrupt() {
    int line = highest_bit_line(isr_);
    if (line < 8) isr_ &= uint8_t(~(1u << line));
}

void Pic::raise(int line) {
    irr_ |= uint8_t(1u << line);
}

int Pic::pending_line() const {
    if (init_step_ != InitStep::None) return -1;
    int line = highest_bit_line(uint8_t(irr_ & ~imr_));
    if (line >= 8) return -1;
    if (highest_bit_line(isr_) <= line) return -1;  // equal or higher priority in service
    return line;
}

uint8_t Pic::acknowledge(int line) {
    irr_ &= uint8_t(~(1u << line));
    if (!auto_eoi_) isr_ |= uint8_t(1u << line);
    return uint8_t(vector_base_ + line);
}

}  // namespace pc
