#pragma once
#include <cstdint>
#include <functional>
#include <queue>
#include <unordered_set>
#include <vector>

#include "pc/clock.h"

namespace pc {

using EventId = uint64_t;

// Pending device events in time order; events at the same instant run in the order they
// were scheduled, so a run is reproducible to the event.
class EventQueue {
  public:
    EventId schedule(Ticks when, std::function<void()> action);
    void cancel(EventId id);

    bool empty();
    Ticks next_time();  // only when !empty()
    // Removes the earliest live event and returns its action.
    std::function<void()> pop(Ticks* when);

  private:
    struct Event {
        Ticks when;
        EventId id;
        std::function<void()> action;
    };
    struct Later {
        bool operator()(const Event& a, const Event& b) const {
            return a.when != b.when ? a.when > b.when : a.id > b.id;
        }
    };
    void drop_cancelled();

    std::priority_queue<Event, std::vector<Event>, Later> heap_;
    std::unordered_set<EventId> cancelled_;
    EventId next_id_ = 1;
};

}  // namespace pc
