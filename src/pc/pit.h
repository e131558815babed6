#pragma once
#include <cstdint>

#include "pc/clock.h"
#include "pc/event_queue.h"
#include "pc/port_bus.h"

namespace pc {

class Machine;

// Channel 0 of the 8253 at ports 40h..43h: modes 2 and 3, both give one IRQ 0 edge per
// period of `divisor` input clocks (a divisor of 0 counts 65536). Channels 1 and 2 are
// accepted and ignored.
class Pit : public PortDevice {
  public:
    static constexpr uint16_t kChannel0Port = 0x40;
    static constexpr uint16_t kControlPort = 0x43;

    explicit Pit(Machine& machine);

    uint8_t in8(uint16_t port) override;
    void out8(uint16_t port, uint8_t value) override;

    uint32_t divisor() const { return divisor_ == 0 ? 0x10000 : divisor_; }
    uint8_t mode() const { return mode_; }
    bool running() const { return running_; }
    Ticks period() const { return Ticks(divisor()) * kTicksPerPitClock; }

  private:
    void write_control(uint8_t value);
    void write_count(uint8_t value);
    uint8_t read_count();
    void start_counting();
    void on_expiry();
    uint16_t current_count() const;

    Machine& machine_;
    uint8_t mode_ = 3;
    uint8_t access_ = 3;  // 1 low byte, 2 high byte, 3 low then high
    bool write_high_next_ = false;
    bool read_high_next_ = false;
    uint16_t pending_low_ = 0;
    uint16_t divisor_ = 0;
    uint16_t next_divisor_ = 0;
    bool reload_pending_ = false;
    bool running_ = false;
    bool latched_ = false;
    uint16_t latch_ = 0;
    Ticks period_start_ = 0;
    EventId expiry_event_ = 0;
};

}  // namespace pc
