#include "pc/port_bus.h"

namespace pc {

uint16_t PortDevice::in16(uint16_t port) {
    uint8_t lo = in8(port);
    return uint16_t(lo | (in8(uint16_t(port + 1)) << 8));
}

void PortDevice::out16(uint16_t port, uint16_t value) {
    out8(port, uint8_t(value));
    out8(uint16_t(port + 1), uint8_t(value >> 8));
}

void PortBus::claim(uint16_t first, uint32_t count, PortDevice* device) {
    for (uint32_t i = 0; i < count && first + i < 0x10000; ++i) devices_[first + i] = device;
}

void PortBus::release(uint16_t first, uint32_t count, PortDevice* device) {
    for (uint32_t i = 0; i < count && first + i < 0x10000; ++i)
        if (devices_[first + i] == device) devices_[first + i] = nullptr;
}

uint8_t PortBus::in8(uint16_t port) {
    PortDevice* d = devices_[port];
    return d ? d->in8(port) : 0xFF;
}

void PortBus::out8(uint16_t port, uint8_t value) {
    if (PortDevice* d = devices_[port]) d->out8(port, value);
}

uint16_t PortBus::in16(uint16_t port) {
    PortDevice* d = devices_[port];
    if (d && d == devices_[uint16_t(port + 1)]) return d->in16(port);
    uint8_t lo = in8(port);
    return uint16_t(lo | (in8(uint16_t(port + 1)) << 8));
}

void PortBus::out16(uint16_t port, uint16_t value) {
    PortDevice* d = devices_[port];
    if (d && d == devices_[uint16_t(port + 1)]) return d->out16(port, value);
    out8(port, uint8_t(value));
    out8(uint16_t(port + 1), uint8_t(value >> 8));
}

}  // namespace pc
