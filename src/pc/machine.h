#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "pc/clock.h"
#include "pc/event_queue.h"
#include "pc/far_ptr.h"
#include "pc/memory.h"
#include "pc/pic.h"
#include "pc/pit.h"
#include "pc/port_bus.h"
#include "pc/regs.h"
#include "pc/sinks.h"

namespace pc {

// Thrown out of the machine when the run reaches its stop time (or a stop was requested);
// it unwinds every program, handler and device call up to whoever started the run.
struct MachineStop {};

// A handler written in C++, entered through a far address in the handler segment.
using Handler = std::function<void(Regs&)>;

// What the trace hook sees: every port access and every interrupt dispatch, in order.
struct TraceRecord {
    enum Kind : uint8_t { In, Out, SoftwareInterrupt, HardwareInterrupt } kind;
    Ticks time;
    uint16_t port_or_vector;
    uint16_t value;
};

// The emulated PC: virtual clock and event queue, memory, port bus, interrupt delivery and
// the board's timer and interrupt controller. Other devices attach to it through the port bus,
// the memory window, IRQ lines and the sinks.
class Machine {
  public:
    static constexpr uint16_t kHandlerSegment = 0xF000;

    Machine();
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // --- time ---
    Ticks now() const { return now_; }
    // Lets `cost` of virtual time pass: due events run and hardware interrupts are delivered.
    void advance(Ticks cost) {
        Ticks target = now_ + cost;
        // The common case, a bus cycle with nothing due: only time passes.
        if (target < next_event_hint_ && target < stop_time_ && !interrupt_deliverable()) {
            now_ = target;
            return;
        }
        advance_to(target);
    }
    // Idles (interrupts still delivered) until the clock reaches `t`.
    void idle_until(Ticks t);
    EventId schedule(Ticks when, std::function<void()> action);
    void cancel(EventId id) { events_.cancel(id); }
    // Ends the run with MachineStop at the first time-advance point at or after `t`.
    void set_stop_time(Ticks t) { stop_time_ = t; }
    void request_stop() { stop_time_ = now_; }
    Ticks stop_time() const { return stop_time_; }

    // --- memory (accesses to the video window cost video-memory time) ---
    Memory& memory() { return memory_; }
    uint8_t read8(uint16_t seg, uint16_t off) {
        uint32_t addr = Memory::linear(seg, off);
        uint8_t v = memory_.read8(addr);
        if (Memory::in_window(addr)) advance(kVideoMemoryAccessCost);
        return v;
    }
    void write8(uint16_t seg, uint16_t off, uint8_t v) {
        uint32_t addr = Memory::linear(seg, off);
        memory_.write8(addr, v);
        if (Memory::in_window(addr)) advance(kVideoMemoryAccessCost);
    }
    uint16_t read16(uint16_t seg, uint16_t off) {
        uint8_t lo = read8(seg, off);
        return uint16_t(lo | (read8(seg, uint16_t(off + 1)) << 8));
    }
    void write16(uint16_t seg, uint16_t off, uint16_t v) {
        write8(seg, off, uint8_t(v));
        write8(seg, uint16_t(off + 1), uint8_t(v >> 8));
    }
    // The loop `for i < count: write8(seg, off + i, byte_at(i))`, with byte_at called once for
    // each i in order: offsets wrap in the segment, and the stores, the times and the events
    // are those of the loop. A stretch of window writes with nothing due before its end costs
    // one update of the clock.
    template <typename ByteAt>
    void write_run(uint16_t seg, uint16_t off, uint32_t count, ByteAt byte_at);
    // REP STOSB, and REP MOVSB from plain bytes, as write_run.
    void fill_bytes(uint16_t seg, uint16_t off, uint32_t count, uint8_t value) {
        write_run(seg, off, count, [value](uint32_t) { return value; });
    }
    void write_bytes(uint16_t seg, uint16_t off, std::span<const uint8_t> bytes) {
        write_run(seg, off, uint32_t(bytes.size()), [bytes](uint32_t i) { return bytes[i]; });
    }
    // REP MOVSB: each byte read and then written, as read8 and write8 would, in stretches so.
    void copy_bytes(FarPtr from, FarPtr to, uint32_t count);

    // --- ports ---
    PortBus& ports() { return ports_; }
    uint8_t in8(uint16_t port);
    void out8(uint16_t port, uint8_t value);
    uint16_t in16(uint16_t port);
    void out16(uint16_t port, uint16_t value);
    // Reads `port` until (value & mask) == expected and returns the last value read: the same
    // reads at the same times as a loop of in8, but where the device promises that its reading
    // cannot change before the next event, the reads in between are skipped.
    uint8_t poll_in8(uint16_t port, uint8_t mask, uint8_t expected);

    // --- interrupts ---
    void interrupt(uint8_t vector, Regs& regs);  // the INT instruction
    void cli() { interrupt_flag_ = false; }
    void sti();
    bool interrupts_enabled() const { return interrupt_flag_; }
    FarPtr vector(uint8_t n) const { return memory_.read_far(0, uint16_t(n * 4)); }
    void set_vector(uint8_t n, FarPtr p) { memory_.write_far(0, uint16_t(n * 4), p); }
    // Maps a C++ handler to a fresh far address in the handler segment.
    FarPtr register_handler(std::string name, Handler handler);
    void unregister_handler(FarPtr address);
    // Transfers control to the code at `target` (a far call or a chain jump); the handler
    // there returns through its IRET. An address that holds no handler returns at once.
    void call_far(FarPtr target, Regs& regs);
    bool is_handler(FarPtr address) const;
    uint64_t stray_calls() const { return stray_calls_; }
    void raise_irq(int line);

    Pic& pic() { return pic_; }
    Pit& pit() { return *pit_; }

    // --- sinks ---
    void set_frame_sink(FrameSink sink) { frame_sink_ = std::move(sink); }
    void set_audio_sink(AudioSink sink) { audio_sink_ = std::move(sink); }
    void set_console_sink(ConsoleSink sink) { console_sink_ = std::move(sink); }
    bool has_frame_sink() const { return bool(frame_sink_); }
    void emit_frame(const Frame& frame) {
        if (frame_sink_) frame_sink_(frame);
    }
    void emit_audio(const AudioBlock& block) {
        if (audio_sink_) audio_sink_(block);
    }
    void emit_console(const std::string& text) {
        if (console_sink_) console_sink_(text);
    }
    // --- demand: devices skip work whose only product is output that nobody takes ---
    // Asked at each vertical retrace with a frame sink: does the frame emitted now need its
    // pixels? Without a demand, always.
    void set_frame_demand(std::function<bool()> demand) { frame_demand_ = std::move(demand); }
    bool frame_pixels_wanted() const { return !frame_demand_ || frame_demand_(); }
    // Which sound devices, by AudioBlock::source, have the samples that sound from now on
    // taken: bit s for source s, at first all. A device whose samples nobody takes may skip
    // making them, as long as everything a program can read stays the same. Dropping a source
    // flushes the outputs first, so every sample before now was made while it was wanted.
    static constexpr uint32_t kAllSources = ~0u;
    void set_wanted_sources(uint32_t sources);
    bool samples_wanted(int source) const { return wanted_sources_ >> source & 1; }
    // Devices that buffer output register a flush so the last samples reach the sink.
    void add_flush_hook(std::function<void()> hook) { flush_hooks_.push_back(std::move(hook)); }
    void flush_outputs();

    void set_trace(std::function<void(const TraceRecord&)> trace) { trace_ = std::move(trace); }

    // Per-machine storage for components that are not devices on the bus (DOS, the video
    // BIOS, the kit): created on first use, owned and destroyed by the machine.
    template <typename T>
    T& component() {
        auto key = std::string(typeid(T).name());
        auto it = components_.find(key);
        if (it == components_.end())
            it = components_.emplace(key, std::shared_ptr<void>(std::make_shared<T>(*this))).first;
        return *static_cast<T*>(it->second.get());
    }
    template <typename T>
    bool has_component() const {
        return components_.count(std::string(typeid(T).name())) != 0;
    }

  private:
    bool interrupt_deliverable() const {
        return interrupt_flag_ && (pic_.requests() & ~pic_.mask());
    }
    void advance_to(Ticks target);
    // How many bus accesses of `cost` each could follow now with nothing due up to their end.
    uint64_t quiet_accesses(Ticks cost) const {
        if (interrupt_deliverable()) return 0;
        Ticks limit = std::min(next_event_hint_, stop_time_);
        if (limit <= now_) return 0;
        return uint64_t((limit - now_ - 1) / cost);
    }
    void run_due_events(Ticks target);
    void deliver_interrupts();
    void dispatch(uint8_t vector, Regs& regs);
    void check_stop() {
        if (now_ >= stop_time_) throw MachineStop{};
    }

    Ticks now_ = 0;
    uint64_t events_run_ = 0;
    Ticks stop_time_ = INT64_MAX;
    Ticks next_event_hint_ = INT64_MAX;  // no event is due before this (it may be early)
    EventQueue events_;
    Memory memory_;
    PortBus ports_;
    Pic pic_;
    std::unique_ptr<Pit> pit_;
    bool interrupt_flag_ = true;
    struct HandlerSlot {
        std::string name;
        std::shared_ptr<const Handler> handler;  // empty for a free slot
    };
    static constexpr uint16_t kFirstHandlerOffset = 0x0100;
    std::optional<size_t> handler_index(FarPtr address) const;
    std::vector<HandlerSlot> handlers_;
    uint16_t next_handler_offset_ = kFirstHandlerOffset;
    uint64_t stray_calls_ = 0;
    FrameSink frame_sink_;
    AudioSink audio_sink_;
    ConsoleSink console_sink_;
    std::function<bool()> frame_demand_;
    uint32_t wanted_sources_ = kAllSources;
    std::vector<std::function<void()>> flush_hooks_;
    std::function<void(const TraceRecord&)> trace_;
    std::map<std::string, std::shared_ptr<void>> components_;
};

template <typename ByteAt>
void Machine::write_run(uint16_t seg, uint16_t off, uint32_t count, ByteAt byte_at) {
    uint32_t done = 0;
    while (done < count) {
        uint16_t at = uint16_t(off + done);
        uint32_t addr = Memory::linear(seg, at);
        uint64_t run = std::min({count - done, 0x10000u - at, Memory::same_side_bytes(addr)});
        if (!Memory::in_window(addr)) {
            for (uint32_t i = 0; i < run; ++i) memory_.write8(addr + i, byte_at(done + i));
        } else {
            run = std::min(run, quiet_accesses(kVideoMemoryAccessCost));
            if (run == 0) {
                write8(seg, at, byte_at(done));  // something is due: this byte the slow way
                run = 1;
            } else {
                memory_.write_window_run(addr, uint32_t(run),
                                         [&](uint32_t i) { return byte_at(done + i); });
                now_ += Ticks(run) * kVideoMemoryAccessCost;
            }
        }
        done += uint32_t(run);
    }
}

}  // namespace pc
