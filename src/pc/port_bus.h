#pragma once
#include <array>
#include <cstdint>

#include "pc/clock.h"

namespace pc {

// A device that claims I/O ports. 16-bit accesses default to two byte accesses, low byte to
// the port and high byte to port + 1, as an 8-bit ISA card sees them.
class PortDevice {
  public:
    virtual ~PortDevice() = default;
    virtual uint8_t in8(uint16_t port) = 0;
    virtual void out8(uint16_t port, uint8_t value) = 0;
    virtual uint16_t in16(uint16_t port);
    virtual void out16(uint16_t port, uint16_t value);
    // A time until which reads of `port`, masked with `mask`, are certain to give what a read at
    // `now` gives, if nothing but time passes; `now` for no promise. Lets polling skip ahead.
    virtual Ticks steady_until(uint16_t /*port*/, uint8_t /*mask*/, Ticks now) { return now; }
};

class PortBus {
  public:
    PortBus() { devices_.fill(nullptr); }
    // Claims [first, first + count) for device; a later claim takes the ports over.
    void claim(uint16_t first, uint32_t count, PortDevice* device);
    void release(uint16_t first, uint32_t count, PortDevice* device);
    PortDevice* device_at(uint16_t port) const { return devices_[port]; }

    // An unclaimed port reads as FFh and ignores writes, as an open ISA bus does.
    uint8_t in8(uint16_t port);
    void out8(uint16_t port, uint8_t value);
    uint16_t in16(uint16_t port);
    void out16(uint16_t port, uint16_t value);

  private:
    std::array<PortDevice*, 0x10000> devices_;
};

}  // namespace pc
