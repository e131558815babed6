#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/machine.h"
#include "pc/vga/vga.h"

namespace pc::vga {
namespace {

enum class Kind { Fill, Write, Copy };
enum class Screen { Chained, Unchained, UnchainedAllPlanes, UnchainedLatches, UnchainedMode3 };

// A run of byte accesses with events, an interrupt and perhaps the stop time falling inside
// it, at times counted in video-memory accesses from its start (an interrupt at a negative
// time is pending at the start).
struct RunCase {
    const char* name;
    Kind kind;
    Screen screen;
    uint16_t segment, offset;
    uint32_t count;
    FarPtr source;  // for a copy
    std::vector<double> events;
    std::optional<double> irq;
    std::optional<double> stop;
    bool interrupts_off;
};

// What a run leaves, and what events and interrupt handlers saw while it went on.
struct Observation {
    Ticks time;
    uint64_t memory;
    uint32_t latches;
    bool operator==(const Observation&) const = default;
};

uint64_t memory_hash(Machine& m, const Vga& vga) {
    uint64_t h = 1469598103934665603u;
    auto mix = [&h](uint8_t b) { h = (h ^ b) * 1099511628211u; };
    for (uint32_t offset = 0; offset < 0x10000; ++offset)
        for (int plane = 0; plane < 4; ++plane) mix(vga.plane_byte(plane, uint16_t(offset)));
    for (uint32_t a = 0; a < Memory::kSize; ++a)
        if (!Memory::in_window(a)) mix(m.memory().read8(a));
    return h;
}

void set_screen(Machine& m, Screen screen) {
    Regs r;
    r.ax = 0x13;
    m.interrupt(0x10, r);
    for (uint32_t a = 0; a < 0x10000; ++a) m.write8(0xA000, uint16_t(a), uint8_t(a * 7 + 3));
    if (screen == Screen::Chained) return;
    m.out16(0x3C4, 0x0604);  // chain 4 off
    m.out16(0x3CE, 0x4005);
    m.out16(0x3C4, 0x0F02);
    for (uint32_t a = 0; a < 0x10000; ++a) m.write8(0xA000, uint16_t(a), uint8_t(a * 13 + 1));
    m.out16(0x3C4, 0x0502);  // planes 0 and 2
    for (uint32_t a = 0; a < 0x10000; a += 3) m.write8(0xA000, uint16_t(a), uint8_t(a >> 4));
    if (screen == Screen::UnchainedAllPlanes) m.out16(0x3C4, 0x0F02);
    if (screen == Screen::UnchainedLatches) m.out16(0x3CE, 0x4105);
    if (screen == Screen::UnchainedMode3) {
        m.out16(0x3CE, 0x4305);
        m.out16(0x3CE, 0x0900);  // set/reset
        m.out16(0x3CE, 0x5A08);  // bit mask
    }
}

std::vector<Observation> drive(const RunCase& c, bool as_run) {
    Machine m;
    Vga& vga = m.component<Vga>();
    set_screen(m, c.screen);
    for (uint32_t i = 0; i < 0x800; ++i) m.memory().write8(0x9F800 + i, uint8_t(i * 5));
    std::vector<Observation> seen;
    auto observe = [&] { seen.push_back({m.now(), memory_hash(m, vga), vga.latches()}); };
    m.set_vector(0x0E, m.register_handler("irq 6", [&](Regs&) {
        observe();
        m.out8(Pic::kCommandPort, 0x20);
    }));
    Ticks start = m.now();
    auto at = [&](double accesses) { return start + Ticks(accesses * kVideoMemoryAccessCost); };
    for (double e : c.events) m.schedule(at(e), observe);
    if (c.irq && *c.irq < 0) m.raise_irq(6);  // pending when the run starts
    if (c.irq && *c.irq >= 0) m.schedule(at(*c.irq), [&] { m.raise_irq(6); });
    if (c.stop) m.set_stop_time(at(*c.stop));
    if (c.interrupts_off) m.cli();

    std::vector<uint8_t> bytes(c.count);
    for (uint32_t i = 0; i < c.count; ++i) bytes[i] = uint8_t(i * 11 + 5);
    try {
        if (as_run) {
            if (c.kind == Kind::Fill) m.fill_bytes(c.segment, c.offset, c.count, 0xC3);
            if (c.kind == Kind::Write) m.write_bytes(c.segment, c.offset, bytes);
            if (c.kind == Kind::Copy) m.copy_bytes(c.source, {c.segment, c.offset}, c.count);
        } else {
            for (uint32_t i = 0; i < c.count; ++i) {
                uint16_t off = uint16_t(c.offset + i);
                if (c.kind == Kind::Fill) m.write8(c.segment, off, 0xC3);
                if (c.kind == Kind::Write) m.write8(c.segment, off, bytes[i]);
                if (c.kind == Kind::Copy)
                    m.write8(c.segment, off,
                             m.read8(c.source.segment, uint16_t(c.source.offset + i)));
            }
        }
    } catch (const MachineStop&) {
        seen.push_back({-1, 0, 0});
    }
    observe();
    if (c.interrupts_off) {
        m.set_stop_time(INT64_MAX);
        m.sti();
        observe();
    }
    return seen;
}

class MemoryRunTest : public testing::TestWithParam<RunCase> {};

TEST_P(MemoryRunTest, IsTheLoopOfByteAccesses) {
    std::vector<Observation> loop = drive(GetParam(), false);
    std::vector<Observation> run = drive(GetParam(), true);
    EXPECT_EQ(run, loop);
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryRunTest,
                         testing::Values(RunCase{"chained_fill",
                                                 Kind::Fill,
                                                 Screen::Chained,
                                                 0xA000,
                                                 0x0010,
                                                 300,
                                                 {},
                                                 {0.5, 3.5, 150.5, 299.5, 300.5},
                                                 40.5,
                                                 {},
                                                 false},
                                         RunCase{"event_on_an_access",
                                                 Kind::Write,
                                                 Screen::Chained,
                                                 0xA000,
                                                 0,
                                                 64,
                                                 {},
                                                 {1, 2, 31, 32},
                                                 63,
                                                 {},
                                                 false},
                                         RunCase{"unaligned_write",
                                                 Kind::Write,
                                                 Screen::Chained,
                                                 0xA000,
                                                 0x0003,
                                                 301,
                                                 {},
                                                 {2.5, 150.5},
                                                 77.5,
                                                 {},
                                                 false},
                                         RunCase{"offset_wraps",
                                                 Kind::Write,
                                                 Screen::Chained,
                                                 0xA000,
                                                 0xFFF0,
                                                 40,
                                                 {},
                                                 {15.5, 16.5},
                                                 20.5,
                                                 {},
                                                 false},
                                         RunCase{"ram_into_the_window",
                                                 Kind::Fill,
                                                 Screen::Chained,
                                                 0x9FF0,
                                                 0x0000,
                                                 0x200,
                                                 {},
                                                 {0.5, 10.5},
                                                 100.5,
                                                 {},
                                                 false},
                                         RunCase{"window_into_ram",
                                                 Kind::Write,
                                                 Screen::Chained,
                                                 0xBFF0,
                                                 0x0000,
                                                 0x200,
                                                 {},
                                                 {50.5, 255.5, 256.5},
                                                 100.5,
                                                 {},
                                                 false},
                                         RunCase{"past_one_megabyte",
                                                 Kind::Fill,
                                                 Screen::Chained,
                                                 0xFFFF,
                                                 0x0000,
                                                 0x40,
                                                 {},
                                                 {},
                                                 {},
                                                 {},
                                                 false},
                                         RunCase{"planar_fill",
                                                 Kind::Fill,
                                                 Screen::Unchained,
                                                 0xA000,
                                                 0x1234,
                                                 500,
                                                 {},
                                                 {7.5, 400.5},
                                                 250.5,
                                                 {},
                                                 false},
                                         RunCase{"planar_fill_all_planes",
                                                 Kind::Fill,
                                                 Screen::UnchainedAllPlanes,
                                                 0xA000,
                                                 0xFF00,
                                                 0x200,
                                                 {},
                                                 {7.5, 300.5},
                                                 250.5,
                                                 {},
                                                 false},
                                         RunCase{"mode3_fill",
                                                 Kind::Fill,
                                                 Screen::UnchainedMode3,
                                                 0xA000,
                                                 0x4000,
                                                 80,
                                                 {},
                                                 {7.5},
                                                 20.5,
                                                 {},
                                                 false},
                                         RunCase{"latch_copy",
                                                 Kind::Copy,
                                                 Screen::UnchainedLatches,
                                                 0xA000,
                                                 0x0000,
                                                 300,
                                                 {0xA000, 0x8000},
                                                 {0.5, 1.5, 2.5, 501.5, 599.5},
                                                 333.5,
                                                 {},
                                                 false},
                                         RunCase{"overlapping_latch_copy",
                                                 Kind::Copy,
                                                 Screen::UnchainedLatches,
                                                 0xA000,
                                                 0x0102,
                                                 200,
                                                 {0xA000, 0x0100},
                                                 {10.5},
                                                 {},
                                                 {},
                                                 false},
                                         RunCase{"chained_overlapping_copy",
                                                 Kind::Copy,
                                                 Screen::Chained,
                                                 0xA000,
                                                 0x0101,
                                                 64,
                                                 {0xA000, 0x0100},
                                                 {20.5},
                                                 {},
                                                 {},
                                                 false},
                                         RunCase{"chained_copy_from_ram",
                                                 Kind::Copy,
                                                 Screen::Chained,
                                                 0xA000,
                                                 0xFF00,
                                                 0x300,
                                                 {0x9F80, 0x0000},
                                                 {100.5, 0x200 + 0.5},
                                                 0x180 + 0.5,
                                                 {},
                                                 false},
                                         RunCase{"stop_inside",
                                                 Kind::Fill,
                                                 Screen::Chained,
                                                 0xA000,
                                                 0,
                                                 300,
                                                 {},
                                                 {10.5},
                                                 {},
                                                 77.5,
                                                 false},
                                         RunCase{"stop_inside_a_copy",
                                                 Kind::Copy,
                                                 Screen::UnchainedLatches,
                                                 0xA000,
                                                 0,
                                                 300,
                                                 {0xA000, 0x8000},
                                                 {},
                                                 5.5,
                                                 101.5,
                                                 false},
                                         RunCase{"interrupt_pending",
                                                 Kind::Write,
                                                 Screen::Chained,
                                                 0xA000,
                                                 0,
                                                 50,
                                                 {},
                                                 {},
                                                 -1,
                                                 {},
                                                 false},
                                         RunCase{"interrupts_off",
                                                 Kind::Fill,
                                                 Screen::Chained,
                                                 0xA000,
                                                 0,
                                                 300,
                                                 {},
                                                 {200.5},
                                                 10.5,
                                                 {},
                                                 true}),
                         [](const testing::TestParamInfo<RunCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pc::vga
