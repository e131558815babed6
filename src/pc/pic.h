#pragma once
#include <cstdint>

#include "pc/port_bus.h"

namespace pc {

// The master 8259 interrupt controller at ports 20h/21h: edge-triggered lines, fixed
// priority (line 0 highest), in-service blocking until the end of interrupt, or none with
// automatic end of interrupt.
class Pic : public PortDevice {
  public:
    static constexpr uint16_t kCommandPort = 0x20;
    static constexpr uint16_t kDataPort = 0x21;

    Pic();

    uint8_t in8(uint16_t port) override;
    void out8(uint16_t port, uint8_t value) override;

    void raise(int line);
    // The line that would be delivered now, or -1.
    int pending_line() const;
    // Takes the pending line for delivery; returns the vector number.
    uint8_t acknowledge(int line);

    uint8_t mask() const { return imr_; }
    uint8_t in_service() const { return isr_; }
    uint8_t requests() const { return irr_; }
    uint8_t vector_base() const { return vector_base_; }
    bool auto_eoi() const { return auto_eoi_; }

  private:
    void write_command(uint8_t value);
    void write_data(uint8_t value);
    void end_of_interrupt();

    enum class InitStep { None, Icw2, Icw3, Icw4 };
    InitStep init_step_ = InitStep::None;
    bool expect_icw3_ = false;
    bool expect_icw4_ = false;
    bool read_isr_ = false;
    uint8_t irr_ = 0, isr_ = 0, imr_ = 0;
    uint8_t vector_base_ = 0x08;
    bool auto_eoi_ = false;
};

}  // namespace pc
