#include "pc/gf1/gf1.h"

#include <span>
#include <stdexcept>

#include "pc/gf1/mixer.h"
#include "pc/machine.h"

namespace pc::gf1 {
namespace {

constexpr uint8_t kOpenBus = 0xFF;
// IRQ status (base + 6) bits for the voices' two interrupt sources.
constexpr uint8_t kWavetableIrq = 0x20;
constexpr uint8_t kRampIrq = 0x40;
// IRQ source (8Fh): bit 5 always set, bits 7 and 6 clear while a wavetable / ramp IRQ is
// pending on the voice in bits 4..0.
constexpr uint8_t kIrqSourceFixed = 0x20;
constexpr uint8_t kIrqSourceNoWavetable = 0x80;
constexpr uint8_t kIrqSourceNoRamp = 0x40;

bool irq_pending(uint8_t control) {
    return (control & control_bits::kIrqPending) != 0;
}

}  // namespace

Gf1::Gf1(Machine& machine) : machine_(machine), output_(machine) {
    for (Voice& voice : voices_) voice.reset();
    claim_ports();
    machine_.add_flush_hook([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired()) flush();
    });
}

Gf1::~Gf1() {
    machine_.cancel(render_event_);
    release_ports();
}

void Gf1::set_base_port(uint16_t base) {
    if (base < 0x210 || base > 0x260 || (base & 0x0F) != 0)
        throw std::invalid_argument("wavetable card base port must be 210h to 260h");
    release_ports();
    base_ = base;
    claim_ports();
}

void Gf1::claim_ports() {
    auto& ports = machine_.ports();
    ports.claim(uint16_t(base_ + kMixControlPort), 1, this);
    ports.claim(uint16_t(base_ + kIrqStatusPort), 1, this);
    ports.claim(uint16_t(base_ + kVoiceSelectPort), kDataHighPort - kVoiceSelectPort + 1, this);
    ports.claim(uint16_t(base_ + kDramDataPort), 1, this);
}

void Gf1::release_ports() {
    auto& ports = machine_.ports();
    ports.release(uint16_t(base_ + kMixControlPort), 1, this);
    ports.release(uint16_t(base_ + kIrqStatusPort), 1, this);
    ports.release(uint16_t(base_ + kVoiceSelectPort), kDataHighPort - kVoiceSelectPort + 1, this);
    ports.release(uint16_t(base_ + kDramDataPort), 1, this);
}

// --- port decoding ---

uint8_t Gf1::in8(uint16_t port) {
    catch_up();
    switch (uint16_t(port - base_)) {
        case kIrqStatusPort:
            return irq_status();
        case kVoiceSelectPort:
            return voice_select_;
        case kRegisterSelectPort:
            return register_select_;
        case kDataLowPort:
            return uint8_t(selected_register_word());
        case kDataHighPort:
            return read_data_high();
        case kDramDataPort:
            return dram_.read8(globals_.dram_address());
        default:
            return kOpenBus;  // mix control is write-only
    }
}

void Gf1::out8(uint16_t port, uint8_t value) {
    catch_up();
    switch (uint16_t(port - base_)) {
        case kMixControlPort:
            globals_.mix_control = value;
            break;
        case kVoiceSelectPort:
            voice_select_ = value;
            break;
        case kRegisterSelectPort:
            register_select_ = value;
            break;
        case kDataLowPort:
            data_low_latch_ = value;
            break;
        case kDataHighPort:
            write_data_high(value);
            break;
        case kDramDataPort:
            dram_.write8(globals_.dram_address(), value);
            break;
        default:
            break;
    }
}

// --- register interface: a byte at data low is latched, data high commits ---

bool Gf1::selected_is_word_register() const {
    if (register_select_ < voice_register::kCount) return Voice::is_word_register(register_select_);
    return GlobalRegisters::is_word_register(register_select_);
}

void Gf1::write_data_high(uint8_t value) {
    if (selected_is_word_register()) {
        write_selected_register(uint16_t(data_low_latch_ | (value << 8)));
    } else {
        write_selected_register(value);
    }
}

void Gf1::write_selected_register(uint16_t value) {
    uint8_t index = register_select_;
    if (index < voice_register::kCount) {
        selected_voice().write_register(index, value);
    } else if (index == global_register::kActiveVoices) {
        write_active_voices(uint8_t(value));
    } else if (index == global_register::kReset) {
        write_reset(uint8_t(value));
    } else {
        globals_.write(index, value);
    }
}

// The selected register as a word: 8-bit registers appear in the high byte, at data high.
uint16_t Gf1::selected_register_word() {
    uint8_t index = register_select_;
    uint8_t voice_index = uint8_t(index - voice_register::kReadOffset);
    if (index >= voice_register::kReadOffset && voice_index < voice_register::kCount) {
        uint16_t value = selected_voice().read_register(voice_index);
        return Voice::is_word_register(voice_index) ? value : uint16_t(value << 8);
    }
    if (index == global_register::kIrqSource) return uint16_t(irq_source() << 8);
    uint16_t value = globals_.read(index);
    return GlobalRegisters::is_word_register(index) ? value : uint16_t(value << 8);
}

uint8_t Gf1::read_data_high() {
    uint8_t value = uint8_t(selected_register_word() >> 8);
    if (register_select_ == global_register::kIrqSource) acknowledge_irq_source();
    return value;
}

// --- reset and voice count ---

void Gf1::write_reset(uint8_t value) {
    switch (globals_.write_reset(value)) {
        case GlobalRegisters::ResetChange::kEntered:
            enter_reset();
            break;
        case GlobalRegisters::ResetChange::kLeft:
            leave_reset();
            break;
        case GlobalRegisters::ResetChange::kNone:
            break;
    }
}

void Gf1::enter_reset() {
    output_.stop();
    machine_.cancel(render_event_);
    render_event_ = 0;
    for (Voice& voice : voices_) voice.reset();
    globals_.clear_for_reset();
}

void Gf1::leave_reset() {
    output_.start(machine_.now(), globals_.active_voices);
    schedule_render_tick();
}

void Gf1::write_active_voices(uint8_t value) {
    uint8_t count = GlobalRegisters::decode_active_voices(value);
    if (count == globals_.active_voices) return;
    globals_.active_voices = count;
    if (output_.running()) output_.change_rate(count);
}

// --- interrupt flags ---

uint8_t Gf1::irq_status() const {
    uint8_t status = 0;
    for (const Voice& voice : voices_) {
        if (irq_pending(voice.control)) status |= kWavetableIrq;
        if (irq_pending(voice.volume.control)) status |= kRampIrq;
    }
    return status;
}

uint8_t Gf1::irq_source() const {
    for (uint8_t v = 0; v < kVoiceCount; ++v) {
        const Voice& voice = voices_[v];
        bool wavetable = irq_pending(voice.control);
        bool ramp = irq_pending(voice.volume.control);
        if (!wavetable && !ramp) continue;
        return uint8_t(kIrqSourceFixed | v | (wavetable ? 0 : kIrqSourceNoWavetable) |
                       (ramp ? 0 : kIrqSourceNoRamp));
    }
    return kIrqSourceFixed | kIrqSourceNoWavetable | kIrqSourceNoRamp;
}

// Reading the IRQ source clears both flags of the voice it named.
void Gf1::acknowledge_irq_source() {
    for (Voice& voice : voices_) {
        if (!irq_pending(voice.control) && !irq_pending(voice.volume.control)) continue;
        voice.control &= uint8_t(~control_bits::kIrqPending);
        voice.volume.control &= uint8_t(~control_bits::kIrqPending);
        return;
    }
}

// --- running the voices ---

void Gf1::catch_up() {
    int64_t due = output_.due_before(machine_.now());
    if (due <= 0) return;
    std::span<Voice> active(voices_.data(), globals_.active_voices);
    // Samples nobody takes go out as silence: the voices run through them without mixing.
    bool heard = globals_.output_enabled() && machine_.samples_wanted(AudioOutput::kSource);
    mix(active, dram_, heard, output_.append(due));
}

void Gf1::flush() {
    catch_up();
    output_.emit();
}

void Gf1::schedule_render_tick() {
    render_event_ =
        machine_.schedule(machine_.now() + kRenderInterval, [this] { on_render_tick(); });
}

void Gf1::on_render_tick() {
    flush();
    schedule_render_tick();
}

}  // namespace pc::gf1
