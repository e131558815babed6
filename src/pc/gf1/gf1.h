#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "pc/clock.h"
#include "pc/event_queue.h"
#include "pc/gf1/audio_output.h"
#include "pc/gf1/dram.h"
#include "pc/gf1/global_registers.h"
#include "pc/gf1/voice.h"
#include "pc/port_bus.h"

namespace pc {
class Machine;
}

namespace pc::gf1 {

// The wavetable card: the GF1 synthesizer's register interface, 1 MiB of DRAM and 32 voices,
// of which the active-voice count runs, mixed to 16-bit stereo at 617400 / voices Hz for the
// machine's audio sink (source 1). Attach it as machine.component<Gf1>().
//
// The voices run lazily: every port access first brings them up to that instant, so writes
// take effect and reads answer at their own virtual time, and a periodic event does the same
// and hands the samples produced so far to the sink. While the machine wants no samples the
// voices run through them without mixing and silence goes out; everything a program reads
// stays as it would be.
class Gf1 : public PortDevice {
  public:
    static constexpr uint16_t kDefaultBasePort = 0x220;
    static constexpr int kVoiceCount = 32;
    static constexpr Ticks kRenderInterval = 5 * kTicksPerSecond / 1000;

    // Ports relative to the base.
    static constexpr uint16_t kMixControlPort = 0x000;
    static constexpr uint16_t kIrqStatusPort = 0x006;
    static constexpr uint16_t kVoiceSelectPort = 0x102;
    static constexpr uint16_t kRegisterSelectPort = 0x103;
    static constexpr uint16_t kDataLowPort = 0x104;
    static constexpr uint16_t kDataHighPort = 0x105;
    static constexpr uint16_t kDramDataPort = 0x107;

    explicit Gf1(Machine& machine);
    ~Gf1() override;
    Gf1(const Gf1&) = delete;
    Gf1& operator=(const Gf1&) = delete;

    // The card's jumpers: 210h to 260h in steps of 10h.
    void set_base_port(uint16_t base);
    uint16_t base_port() const { return base_; }

    uint8_t in8(uint16_t port) override;
    void out8(uint16_t port, uint8_t value) override;

    // Brings the voices up to the present and hands everything produced to the sink.
    void flush();

    const SampleClock& sample_clock() const { return output_.clock(); }

  private:
    void claim_ports();
    void release_ports();
    void catch_up();

    Voice& selected_voice() { return voices_[voice_select_ & (kVoiceCount - 1)]; }
    bool selected_is_word_register() const;
    void write_data_high(uint8_t value);
    void write_selected_register(uint16_t value);
    uint16_t selected_register_word();
    uint8_t read_data_high();

    void write_reset(uint8_t value);
    void enter_reset();
    void leave_reset();
    void write_active_voices(uint8_t value);

    uint8_t irq_status() const;
    uint8_t irq_source() const;
    void acknowledge_irq_source();

    void schedule_render_tick();
    void on_render_tick();

    Machine& machine_;
    uint16_t base_ = kDefaultBasePort;
    Dram dram_;
    std::array<Voice, kVoiceCount> voices_{};
    GlobalRegisters globals_;
    AudioOutput output_;
    uint8_t voice_select_ = 0;
    uint8_t register_select_ = 0;
    uint8_t data_low_latch_ = 0;
    EventId render_event_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // guards the flush hook
};

}  // namespace pc::gf1
