/*
 * Runs the emulated PC from outside: port writes program the timer and the interrupt controller,
 * virtual time is moved on, and what the handlers counted or recorded is compared with worked-out
 * values. Every test builds its own Machine, so no state passes from one to the next. Port
 * accesses, advance() and idle_until() move the time, and due interrupts run their handlers inside
 * those calls.
 */
#include "pc/machine.h"

#include <gtest/gtest.h>

#include "pc/bios.h"
#include "support/case_name.h"

namespace pc {
namespace {

void program_timer(Machine& m, uint16_t divisor, uint8_t mode = 3) {
    // Mode 3 makes the control word 36h: channel 0, low byte first, then high byte. The count must
    // follow in that order; 1193 (04A9h) goes out as A9h, 04h.
    m.out8(Pit::kControlPort, uint8_t(0x30 | (mode << 1)));
    m.out8(Pit::kChannel0Port, uint8_t(divisor));
    m.out8(Pit::kChannel0Port, uint8_t(divisor >> 8));
}

// A timer handler that counts its interrupts and sends its EOI.
void count_timer_interrupts(Machine& m, int64_t& count) {
    // The handler keeps references to m and count, so count must live as long as the machine can
    // still deliver interrupts.
    m.set_vector(8, m.register_handler("count", [&m, &count](Regs&) {
        ++count;
        m.out8(Pic::kCommandPort, 0x20);
    }));
}

// Counts timer interrupts over whole virtual seconds.
struct TimerRate {
    uint16_t divisor;
    int seconds;
};

class TimerRateTest : public testing::TestWithParam<TimerRate> {};

TEST_P(TimerRateTest, CountsExactRate) {
    Machine m;
    int64_t count = 0;
    count_timer_interrupts(m, count);
    program_timer(m, GetParam().divisor);
    Ticks start = m.now();
    m.idle_until(start + GetParam().seconds * kTicksPerSecond);
    // A count of 0 means 65536 to the timer chip, the slowest rate it has.
    uint32_t d = GetParam().divisor == 0 ? 65536 : GetParam().divisor;
    // Multiplying before dividing keeps the part periods of each second. With 1193182 Hz, divisor
    // 154 and 2 seconds this gives 15495; dividing first would give 2 * 7747 = 15494.
    int64_t expected = int64_t(GetParam().seconds) * kPitHz / d;
    EXPECT_EQ(count, expected);
}

INSTANTIATE_TEST_SUITE_P(Divisors, TimerRateTest,
                         testing::Values(TimerRate{1193, 3}, TimerRate{154, 2}, TimerRate{0, 10}),
                         support::CaseName{});

// A count written while the counter runs waits for the period's end, unless a control word
// comes first: then the count written after it governs.
TEST(Timer, ControlWordDropsACountWaitingForThePeriodsEnd) {
    Machine m;
    int64_t count = 0;
    count_timer_interrupts(m, count);
    program_timer(m, 11932);
    // The count of 11932 is already running, so these two bytes are the waiting count that the
    // next control word must drop.
    m.out8(Pit::kChannel0Port, uint8_t(1193));  // no control word: waits
    m.out8(Pit::kChannel0Port, uint8_t(1193 >> 8));
    program_timer(m, 5966);
    m.idle_until(m.now() + kTicksPerSecond);
    EXPECT_EQ(m.pit().divisor(), 5966u);
    // 200 periods of 5966 take 1193200 clocks, 18 more than a second holds, so the division gives
    // 199. Had 1193 taken over, about 1000 interrupts would have come.
    EXPECT_EQ(count, kPitHz / 5966);
}

TEST(Bios, TimerTickCountsTimeOfDay) {
    Machine m;
    // Nothing is programmed here: the timer rate and the handler that counts are those of a new
    // machine.
    m.idle_until(m.now() + 10 * kTicksPerSecond);
    // 18.2065 ticks a second
    EXPECT_EQ(m.memory().read32(kBiosDataSegment, kBdaTickCount), 182u);
    EXPECT_EQ(m.memory().read16(kBiosDataSegment, kBdaPrinterPort1), 0x378);
}

TEST(Interrupts, SaveChainRestoreVector) {
    Machine m;
    std::vector<std::string> calls;
    FarPtr original = m.register_handler("orig", [&](Regs& r) {
        calls.push_back("orig");
        r.bx = 7;
    });
    m.set_vector(0x60, original);
    FarPtr saved = m.vector(0x60);
    FarPtr hook = m.register_handler("hook", [&](Regs& r) {
        calls.push_back("hook");
        // The same Regs go down the chain, so the bx set by the first handler reaches the caller
        // of the interrupt.
        m.call_far(saved, r);  // chain with a far jump
    });
    m.set_vector(0x60, hook);
    Regs r;
    m.interrupt(0x60, r);
    EXPECT_EQ(calls, (std::vector<std::string>{"hook", "orig"}));
    EXPECT_EQ(r.bx, 7);
    m.set_vector(0x60, saved);
    calls.clear();
    m.interrupt(0x60, r);
    EXPECT_EQ(calls, (std::vector<std::string>{"orig"}));
}

TEST(Interrupts, HandlerRunsWithInterruptsDisabledAndIretRestores) {
    Machine m;
    // Starts as true, so that a handler that never ran would fail the test too.
    bool inside_if = true;
    m.set_vector(0x61, m.register_handler("h", [&](Regs&) { inside_if = m.interrupts_enabled(); }));
    Regs r;
    m.interrupt(0x61, r);
    EXPECT_FALSE(inside_if);
    EXPECT_TRUE(m.interrupts_enabled());
}

TEST(Interrupts, StrayCallReturnsAtOnce) {
    Machine m;
    FarPtr gone = m.register_handler("gone", [](Regs&) { FAIL(); });
    // The vector still points at the removed handler; the interrupt must return and be counted as
    // stray instead of running it.
    m.unregister_handler(gone);
    m.set_vector(0x60, gone);
    Regs r;
    m.interrupt(0x60, r);
    EXPECT_EQ(m.stray_calls(), 1u);
}

TEST(Pic, MaskedLineIsNotDelivered) {
    Machine m;
    int64_t count = 0;
    count_timer_interrupts(m, count);
    program_timer(m, 1193);
    m.out8(Pic::kDataPort, 0x01);
    // About 100 timer periods pass while the line is masked, yet one request is all that is
    // remembered, so the count is 1 after unmasking.
    m.idle_until(m.now() + kTicksPerSecond / 10);
    EXPECT_EQ(count, 0);
    m.out8(Pic::kDataPort, 0x00);  // the request that was latched comes at once
    EXPECT_EQ(count, 1);
    m.idle_until(m.now() + kTicksPerSecond / 10);
    EXPECT_GE(count, 100);
}

TEST(Pic, WithoutEoiNoFurtherInterruptUnlessAutoEoi) {
    for (bool auto_eoi : {false, true}) {
        Machine m;
        if (auto_eoi) {
            // The initialisation sequence: the first byte goes to the command port, and the next
            // three data writes are then taken in order as vector base 08h, the cascade line, and
            // 8086 mode with automatic EOI. The base keeps the timer on vector 8.
            m.out8(Pic::kCommandPort, 0x11);
            m.out8(Pic::kDataPort, 0x08);
            m.out8(Pic::kDataPort, 0x04);
            m.out8(Pic::kDataPort, 0x03);
        }
        int count = 0;
        m.set_vector(8, m.register_handler("no eoi", [&](Regs&) { ++count; }));
        program_timer(m, 1193);
        // A tenth of a second is some 119318 timer clocks, which holds 100 whole periods of 1193.
        m.idle_until(m.now() + kTicksPerSecond / 10);
        if (auto_eoi)
            EXPECT_EQ(count, 100);
        else
            EXPECT_EQ(count, 1) << "in service blocks the line until EOI";
    }
}

TEST(Pic, HigherPriorityNestsWhenHandlerEnablesInterrupts) {
    Machine m;
    std::vector<int> order;
    m.out8(Pic::kDataPort, 0x00);
    m.set_vector(9, m.register_handler("irq1", [&](Regs&) {
        order.push_back(1);
        // A handler starts with interrupts disabled, so without this the timer request would wait
        // until the handler returned and the order would be 1, -1, 0.
        m.sti();
        m.raise_irq(0);  // higher priority: nests at the next advance point
        m.advance(kPortAccessCost);
        order.push_back(-1);
        m.out8(Pic::kCommandPort, 0x20);
    }));
    m.set_vector(8, m.register_handler("irq0", [&](Regs&) {
        order.push_back(0);
        m.out8(Pic::kCommandPort, 0x20);
    }));
    m.out8(Pit::kControlPort, 0x30);  // stop the timer so only our lines fire
    // Raising the line just records the request; the handler runs in the advance that follows.
    m.raise_irq(1);
    m.advance(kPortAccessCost);
    EXPECT_EQ(order, (std::vector<int>{1, 0, -1}));
}

TEST(Machine, SameRunGivesSameTrace) {
    auto run = [] {
        Machine m;
        std::vector<TraceRecord> trace;
        m.set_trace([&](const TraceRecord& t) { trace.push_back(t); });
        int ticks = 0;
        m.set_vector(8, m.register_handler("t", [&](Regs&) {
            ++ticks;
            m.out8(Pic::kCommandPort, 0x20);
        }));
        program_timer(m, 154);
        for (int i = 0; i < 5000; ++i) m.in8(0x61);
        // Tuples compare field by field, so two whole traces can be compared with one ==.
        std::vector<std::tuple<int, Ticks, int, int>> flat;
        for (auto& t : trace) flat.emplace_back(t.kind, t.time, t.port_or_vector, t.value);
        return flat;
    };
    auto a = run();
    // Two empty traces would be equal as well, so the length is checked first.
    EXPECT_GT(a.size(), 5000u);
    EXPECT_EQ(a, run());
}

TEST(Machine, PollingLoopSeesInterruptsAndIdleMatchesPolling) {
    // Waiting by polling a port and waiting by idling reach the same machine state.
    auto counter_after = [](bool poll) {
        Machine m;
        int ticks = 0;
        m.set_vector(8, m.register_handler("t", [&](Regs&) {
            ++ticks;
            m.out8(Pic::kCommandPort, 0x20);
        }));
        program_timer(m, 1193);
        // Half a second holds 500 periods of 1193 clocks with about 91 clocks left. The polling
        // loop may run past the end by a part of an access, but the 501st interrupt is about 1100
        // clocks away, so both ways count 500.
        Ticks end = m.now() + kTicksPerSecond / 2;
        if (poll)
            while (m.now() < end) m.in8(0x3DA);
        else
            m.idle_until(end);
        return ticks;
    };
    EXPECT_EQ(counter_after(true), counter_after(false));
    EXPECT_EQ(counter_after(true), 500);
}

TEST(Machine, StopTimeUnwinds) {
    Machine m;
    m.set_stop_time(m.now() + kTicksPerSecond);
    EXPECT_THROW(
        {
            for (;;) m.in8(0x3DA);
        },
        MachineStop);
    // The stop is noticed in the course of a port access, so the time may already lie past the
    // stop time.
    EXPECT_GE(m.now(), m.stop_time());
}

// Samples made before a source stops being wanted were made while it was: the outputs are
// flushed then, and only then.
TEST(SampleDemand, DroppingASourceFlushesTheOutputsFirst) {
    Machine m;
    std::vector<uint32_t> wanted_at_flush;
    // Bit 0 stands for source 1 and bit 1 for source 2, as seen while the flush runs. A value of 3
    // means both still counted as wanted.
    m.add_flush_hook(
        [&] { wanted_at_flush.push_back(m.samples_wanted(1) | m.samples_wanted(2) << 1); });
    EXPECT_TRUE(m.samples_wanted(1) && m.samples_wanted(2));
    m.set_wanted_sources(Machine::kAllSources);
    m.set_wanted_sources(1u << 1);
    m.set_wanted_sources(1u << 1);
    EXPECT_TRUE(m.samples_wanted(1));
    EXPECT_FALSE(m.samples_wanted(2));
    m.set_wanted_sources(1u << 1 | 1u << 2);
    // The second call that drops a source. Repeating a mask or adding a source flushes nothing,
    // hence two entries; flushing after the change would have recorded 1 and 0.
    m.set_wanted_sources(0);
    EXPECT_FALSE(m.samples_wanted(1));
    EXPECT_EQ(wanted_at_flush, (std::vector<uint32_t>{3, 3}));
}

}  // namespace
}  // namespace pc
