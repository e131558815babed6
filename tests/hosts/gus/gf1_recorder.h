#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "hosts/gus/gf1_ports.h"
#include "pc/machine.h"

namespace hosts::gus::testing {

// Stands at the card's ports and records what the player writes: register writes per voice,
// DRAM bytes, mix control and settle-delay reads. Current-address reads answer what the test
// sets.
class Gf1Recorder : public pc::PortDevice {
  public:
    struct Write {
        uint8_t voice;
        uint8_t reg;
        uint16_t value;
        bool word;
        friend bool operator==(const Write&, const Write&) = default;
    };

    Gf1Recorder(pc::Machine& machine, uint16_t base = 0x220) : base_(base), dram_(0x100000, 0) {
        machine.ports().claim(base, 0x10, this);
        machine.ports().claim(uint16_t(base + 0x100), 0x10, this);
    }

    uint8_t in8(uint16_t port) override {
        uint16_t at = uint16_t(port - base_);
        if (at == kMixControlPort) ++delay_reads;
        if (at == kIrqStatusPort) ++irq_status_reads;
        if (at == kDataHighPort) reads.push_back({voice_, reg_, 0, false});
        return 0;
    }
    uint16_t in16(uint16_t port) override {
        if (uint16_t(port - base_) != kDataLowPort) return 0xFFFF;
        reads.push_back({voice_, reg_, 0, true});
        uint32_t address = current_address_[voice_];
        if (reg_ == (kCurrentAddressHigh | kReadVoiceRegister)) return uint16_t(address >> 7);
        if (reg_ == (kCurrentAddressLow | kReadVoiceRegister))
            return uint16_t((address & 0x7F) << 9);
        return 0;
    }
    void out8(uint16_t port, uint8_t value) override {
        switch (uint16_t(port - base_)) {
            case kMixControlPort:
                mix_control.push_back(value);
                break;
            case kVoiceSelectPort:
                voice_ = value;
                break;
            case kRegisterSelectPort:
                reg_ = value;
                break;
            case kDataHighPort:
                if (reg_ == kDramAddressHigh)
                    dram_address_ = (dram_address_ & 0xFFFF) | (uint32_t(value) << 16);
                else
                    record({voice_, reg_, value, false});
                break;
            case kDramDataPort:
                dram_[dram_address_ & 0xFFFFF] = value;
                ++dram_writes;
                break;
            default:
                break;
        }
    }
    void out16(uint16_t port, uint16_t value) override {
        if (uint16_t(port - base_) != kDataLowPort) return;
        if (reg_ == kDramAddressLow)
            dram_address_ = (dram_address_ & 0xFF0000) | value;
        else
            record({voice_, reg_, value, true});
    }

    void set_current_address(uint8_t voice, uint32_t address) { current_address_[voice] = address; }
    uint8_t dram(uint32_t address) const { return dram_[address]; }

    // The last value written to a voice's register, or -1.
    int last(uint8_t voice, uint8_t reg) const {
        auto it = latest_.find({voice, reg});
        return it == latest_.end() ? -1 : it->second;
    }
    std::vector<Write> writes_to(uint8_t voice) const {
        std::vector<Write> out;
        for (const Write& w : writes)
            if (w.voice == voice) out.push_back(w);
        return out;
    }
    void clear() {
        writes.clear();
        reads.clear();
        mix_control.clear();
        delay_reads = 0;
    }

    std::vector<Write> writes;
    std::vector<Write> reads;
    std::vector<uint8_t> mix_control;
    int delay_reads = 0;
    int irq_status_reads = 0;
    uint32_t dram_writes = 0;

  private:
    void record(const Write& w) {
        writes.push_back(w);
        latest_[{w.voice, w.reg}] = w.value;
    }

    uint16_t base_;
    uint8_t voice_ = 0;
    uint8_t reg_ = 0;
    uint32_t dram_address_ = 0;
    std::vector<uint8_t> dram_;
    std::map<uint8_t, uint32_t> current_address_;
    std::map<std::pair<uint8_t, uint8_t>, uint16_t> latest_;
};

}  // namespace hosts::gus::testing
