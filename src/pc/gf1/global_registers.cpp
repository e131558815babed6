#include "pc/gf1/global_registers.h"

#include <algorithm>

namespace pc::gf1 {
namespace {

// Read-back flag of DMA and sampling control: a pending terminal count or sampling IRQ.
// Neither DMA nor sampling runs on this card, so it always reads clear.
constexpr uint8_t kPendingFlag = 0x40;

}  // namespace

uint8_t GlobalRegisters::decode_active_voices(uint8_t value) {
    return uint8_t(std::clamp((value & 0x1F) + 1, kMinActiveVoices, kMaxActiveVoices));
}

GlobalRegisters::ResetChange GlobalRegisters::write_reset(uint8_t value) {
    if (!(value & reset_bits::kRun)) {
        reset = 0;
        return ResetChange::kEntered;
    }
    if (!running()) {
        reset = reset_bits::kRun;
        return ResetChange::kLeft;
    }
    reset = uint8_t(value & 0x07);
    return ResetChange::kNone;
}

void GlobalRegisters::clear_for_reset() {
    active_voices = kMinActiveVoices;
    dma_control = 0;
    timer_control = 0;
    sampling_control = 0;
}

void GlobalRegisters::write(uint8_t index, uint16_t value) {
    using namespace global_register;
    switch (index) {
        case kDmaControl:
            dma_control = uint8_t(value);
            break;
        case kDramAddressLow:
            dram_address_low = value;
            break;
        case kDramAddressHigh:
            dram_address_high = uint8_t(value);
            break;
        case kTimerControl:
            timer_control = uint8_t(value);
            break;
        case kSamplingControl:
            sampling_control = uint8_t(value);
            break;
        default:
            break;
    }
}

uint16_t GlobalRegisters::read(uint8_t index) const {
    using namespace global_register;
    switch (index) {
        case kActiveVoicesRead:
            return uint8_t(0xE0 | (active_voices - 1));
        case kDmaControl:
            return uint8_t(dma_control & ~kPendingFlag);
        case kDramAddressLow:
            return dram_address_low;
        case kDramAddressHigh:
            return dram_address_high;
        case kTimerControl:
            return timer_control;
        case kSamplingControl:
            return uint8_t(sampling_control & ~kPendingFlag);
        case kReset:
            return reset;
        default:
            return 0;
    }
}

}  // namespace pc::gf1
