#include "pc/event_queue.h"

namespace pc {

EventId EventQueue::schedule(Ticks when, std::function<void()> action) {
    EventId id = next_id_++;
    heap_.push(Event{when, id, std::move(action)});
    return id;
}

void EventQueue::cancel(EventId id) {
    if (id != 0) cancelled_.insert(id);
}

void EventQueue::drop_cancelled() {
    while (!heap_.empty() && !cancelled_.empty()) {
        auto it = cancelled_.find(heap_.top().id);
        if (it == cancelled_.end()) return;
        cancelled_.erase(it);
        heap_.pop();
    }
}

bool EventQueue::empty() {
    drop_cancelled();
    return heap_.empty();
}

Ticks EventQueue::next_time() {
    drop_cancelled();
    return heap_.top().when;
}

std::function<void()> EventQueue::pop(Ticks* when) {
    drop_cancelled();
    Event ev = std::move(const_cast<Event&>(heap_.top()));
    heap_.pop();
    *when = ev.when;
    return std::move(ev.action);
}

}  // namespace pc
