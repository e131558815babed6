#include "pc/pit.h"

#include "pc/machine.h"

namespace pc {

Pit::Pit(Machine& machine) : machine_(machine) {}

uint8_t Pit::in8(uint16_t port) {
    if (port == kChannel0Port) return read_count();
    return 0xFF;
}

void Pit::out8(uint16_t port, uint8_t value) {
    if (port == kControlPort) {
        write_control(value);
    } else if (port == kChannel0Port) {
        write_count(value);
    }
}

void Pit::write_control(uint8_t value) {
    if ((value >> 6) != 0) return;  // channels 1 and 2 are not wired to anything we use
    uint8_t access = (value >> 4) & 3;
    if (access == 0) {  // counter latch
        latched_ = true;
        latch_ = current_count();
        read_high_next_ = false;
        return;
    }
    access_ = access;
    mode_ = (value >> 1) & 7;
    if (mode_ > 5) mode_ -= 4;  // 6 and 7 alias 2 and 3
    write_high_next_ = false;
    read_high_next_ = false;
    // A control word resets the counter: it stops until its new count is written, and a
    // count still waiting for the end of the period is dropped.
    running_ = false;
    reload_pending_ = false;
    machine_.cancel(expiry_event_);
    expiry_event_ = 0;
}

void Pit::write_count(uint8_t value) {
    uint16_t count;
    if (access_ == 3) {
        if (!write_high_next_) {
            pending_low_ = value;
            write_high_next_ = true;
            return;
        }
        write_high_next_ = false;
        count = uint16_t(pending_low_ | (value << 8));
    } else if (access_ == 1) {
        count = value;
    } else {
        count = uint16_t(value << 8);
    }
    if (running_) {
        // A new count while counting takes effect at the end of the current period.
        next_divisor_ = count;
        reload_pending_ = true;
        return;
    }
    divisor_ = count;
    start_counting();
}

void Pit::start_counting() {
    running_ = true;
    period_start_ = machine_.now();
    expiry_event_ = machine_.schedule(period_start_ + period(), [this] { on_expiry(); });
}

void Pit::on_expiry() {
    period_start_ += period();
    if (reload_pending_) {
        divisor_ = next_divisor_;
        reload_pending_ = false;
    }
    expiry_event_ = machine_.schedule(period_start_ + period(), [this] { on_expiry(); });
    machine_.raise_irq(0);
}

uint16_t Pit::current_count() const {
    if (!running_) return divisor_;
    Ticks elapsed_clocks = (machine_.now() - period_start_) / kTicksPerPitClock;
    uint32_t remaining = divisor() - uint32_t(elapsed_clocks % divisor());
    // Mode 3 counts down by two, twice per period.
    if (mode_ == 3) remaining = (remaining * 2) % divisor();
    return uint16_t(remaining);
}

uint8_t Pit::read_count() {
    uint16_t value = latched_ ? latch_ : current_count();
    if (access_ == 1) {
        latched_ = false;
        return uint8_t(value);
    }
    if (access_ == 2) {
        latched_ = false;
        return uint8_t(value >> 8);
    }
    if (!read_high_next_) {
        read_high_next_ = true;
        return uint8_t(value);
    }
    read_high_next_ = false;
    latched_ = false;
    return uint8_t(value >> 8);
}

}  // namespace pc
