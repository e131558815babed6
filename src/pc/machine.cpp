#include "pc/machine.h"

#include <algorithm>

#include "pc/bios.h"

namespace pc {

Machine::Machine() : pit_(std::make_unique<Pit>(*this)) {
    ports_.claim(Pic::kCommandPort, 2, &pic_);
    ports_.claim(Pit::kChannel0Port, 4, pit_.get());
    install_bios(*this);
}

Machine::~Machine() {
    components_.clear();
}

EventId Machine::schedule(Ticks when, std::function<void()> action) {
    when = std::max(when, now_);
    next_event_hint_ = std::min(next_event_hint_, when);
    return events_.schedule(when, std::move(action));
}

void Machine::run_due_events(Ticks target) {
    while (!events_.empty() && events_.next_time() <= target) {
        Ticks when;
        auto action = events_.pop(&when);
        now_ = std::max(now_, when);
        ++events_run_;
        action();
        deliver_interrupts();
    }
    next_event_hint_ = events_.empty() ? INT64_MAX : events_.next_time();
}

void Machine::advance_to(Ticks target) {
    deliver_interrupts();
    run_due_events(target);
    now_ = std::max(now_, target);
    deliver_interrupts();
    check_stop();
}

void Machine::idle_until(Ticks t) {
    while (now_ < t) {
        Ticks step = t - now_;
        if (!events_.empty()) step = std::min(step, std::max<Ticks>(events_.next_time() - now_, 0));
        advance(std::max<Ticks>(step, 1));
    }
}

void Machine::deliver_interrupts() {
    while (interrupt_flag_) {
        int line = pic_.pending_line();
        if (line < 0) return;
        uint8_t vector = pic_.acknowledge(line);
        if (trace_) trace_({TraceRecord::HardwareInterrupt, now_, vector, uint16_t(line)});
        Regs regs;
        dispatch(vector, regs);
    }
}

void Machine::sti() {
    interrupt_flag_ = true;
    deliver_interrupts();
}

void Machine::raise_irq(int line) {
    pic_.raise(line);
}

void Machine::dispatch(uint8_t vector, Regs& regs) {
    // INT and a hardware interrupt push the flags and clear IF; IRET pops them.
    bool saved_if = interrupt_flag_;
    regs.flags = uint16_t((regs.flags & ~kInterruptFlag) | (saved_if ? kInterruptFlag : 0));
    interrupt_flag_ = false;
    // IRET's restore also happens when a program's end unwinds through the handler.
    struct RestoreIf {
        bool& flag;
        bool value;
        ~RestoreIf() { flag = value; }
    } restore{interrupt_flag_, saved_if};
    call_far(this->vector(vector), regs);
}

void Machine::interrupt(uint8_t vector, Regs& regs) {
    if (trace_) trace_({TraceRecord::SoftwareInterrupt, now_, vector, regs.ax});
    advance(kSoftwareInterruptCost);
    dispatch(vector, regs);
}

// Handlers sit 4 bytes apart from kFirstHandlerOffset on, so an offset names a slot directly.
std::optional<size_t> Machine::handler_index(FarPtr address) const {
    uint16_t offset = address.offset;
    if (address.segment != kHandlerSegment || offset < kFirstHandlerOffset || offset % 4)
        return std::nullopt;
    size_t index = (offset - kFirstHandlerOffset) / 4;
    if (index >= handlers_.size() || !handlers_[index].handler) return std::nullopt;
    return index;
}

FarPtr Machine::register_handler(std::string name, Handler handler) {
    uint16_t offset = next_handler_offset_;
    next_handler_offset_ = uint16_t(next_handler_offset_ + 4);
    if (next_handler_offset_ == 0) next_handler_offset_ = kFirstHandlerOffset;  // wrapped: reuse
    size_t index = (offset - kFirstHandlerOffset) / 4;
    if (index >= handlers_.size()) handlers_.resize(index + 1);
    handlers_[index] = {std::move(name), std::make_shared<const Handler>(std::move(handler))};
    memory_.write8(kHandlerSegment, offset, 0xCF);  // an IRET where the code would be
    return FarPtr{kHandlerSegment, offset};
}

void Machine::unregister_handler(FarPtr address) {
    if (auto index = handler_index(address)) handlers_[*index] = {};
}

bool Machine::is_handler(FarPtr address) const {
    return handler_index(address).has_value();
}

void Machine::call_far(FarPtr target, Regs& regs) {
    if (auto index = handler_index(target)) {
        // A share of it: the handler may unregister itself while it runs.
        std::shared_ptr<const Handler> handler = handlers_[*index].handler;
        (*handler)(regs);
        return;
    }
    ++stray_calls_;
}

void Machine::copy_bytes(FarPtr from, FarPtr to, uint32_t count) {
    uint32_t done = 0;
    while (done < count) {
        uint16_t from_at = uint16_t(from.offset + done), to_at = uint16_t(to.offset + done);
        uint32_t source = Memory::linear(from.segment, from_at);
        uint32_t target = Memory::linear(to.segment, to_at);
        uint64_t run = std::min({count - done, 0x10000u - from_at, 0x10000u - to_at,
                                 Memory::same_side_bytes(source), Memory::same_side_bytes(target)});
        Ticks cost =
            (Memory::in_window(source) + Memory::in_window(target)) * kVideoMemoryAccessCost;
        if (cost) run = std::min(run, quiet_accesses(cost));
        if (run == 0) {
            write8(to.segment, to_at, read8(from.segment, from_at));
            run = 1;
        } else {
            auto byte_at = [&](uint32_t i) { return memory_.read8(source + i); };
            if (Memory::in_window(source) && Memory::in_window(target))
                memory_.copy_window_run(source, target, uint32_t(run));
            else if (Memory::in_window(target))
                memory_.write_window_run(target, uint32_t(run), byte_at);
            else
                for (uint32_t i = 0; i < run; ++i) memory_.write8(target + i, byte_at(i));
            now_ += Ticks(run) * cost;
        }
        done += uint32_t(run);
    }
}

uint8_t Machine::in8(uint16_t port) {
    uint8_t v = ports_.in8(port);
    if (trace_) trace_({TraceRecord::In, now_, port, v});
    advance(kPortAccessCost);
    return v;
}

void Machine::out8(uint16_t port, uint8_t value) {
    if (trace_) trace_({TraceRecord::Out, now_, port, value});
    ports_.out8(port, value);
    advance(kPortAccessCost);
}

uint8_t Machine::poll_in8(uint16_t port, uint8_t mask, uint8_t expected) {
    for (;;) {
        PortDevice* device = trace_ ? nullptr : ports_.device_at(port);
        Ticks steady = device ? device->steady_until(port, mask, now_) : now_;
        uint64_t events_before = events_run_;
        uint8_t v = in8(port);
        if ((v & mask) == expected) return v;
        if (events_run_ != events_before || steady <= now_) continue;
        // The reads at now_, now_ + cost, ... would give v again while they come before the
        // promised time, and nothing may run in the advances after them: no event, no stop.
        Ticks last_read = steady - 1;
        if (!events_.empty())
            last_read = std::min(last_read, events_.next_time() - kPortAccessCost - 1);
        last_read = std::min(last_read, stop_time_ - kPortAccessCost - 1);
        if (last_read < now_) continue;
        now_ += ((last_read - now_) / kPortAccessCost + 1) * kPortAccessCost;
    }
}

uint16_t Machine::in16(uint16_t port) {
    uint16_t v = ports_.in16(port);
    if (trace_) trace_({TraceRecord::In, now_, port, v});
    advance(kPortAccessCost);
    return v;
}

void Machine::out16(uint16_t port, uint16_t value) {
    if (trace_) trace_({TraceRecord::Out, now_, port, value});
    ports_.out16(port, value);
    advance(kPortAccessCost);
}

void Machine::flush_outputs() {
    for (auto& hook : flush_hooks_) hook();
}

void Machine::set_wanted_sources(uint32_t sources) {
    if (wanted_sources_ & ~sources) flush_outputs();
    wanted_sources_ = sources;
}

}  // namespace pc
