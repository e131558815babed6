#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace app {

// Hands items from a thread that makes them to threads that write them, holding at most
// `capacity` at a time: the maker waits when it is that far ahead.
template <typename T>
class BoundedQueue {
  public:
    explicit BoundedQueue(size_t capacity) : capacity_(capacity) {}

    // Waits for room; false (and the item dropped) once the queue is closed, or once `stopped`
    // says so: a signal cannot wake the wait, so it looks at `stopped` every few milliseconds.
    bool push(T item, const std::function<bool()>& stopped = {}) {
        std::unique_lock lock(mutex_);
        auto room_or_closed = [&] { return items_.size() < capacity_ || closed_; };
        if (!stopped)
            room_.wait(lock, room_or_closed);
        else
            while (!room_.wait_for(lock, kLookAgain, room_or_closed))
                if (stopped()) return false;
        if (closed_) return false;
        items_.push_back(std::move(item));
        ready_.notify_one();
        return true;
    }

    // Waits for an item; nothing once the queue is closed and empty.
    std::optional<T> pop() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !items_.empty() || closed_; });
        if (items_.empty()) return std::nullopt;
        T item = std::move(items_.front());
        items_.pop_front();
        room_.notify_one();
        return item;
    }

    // No more items; those queued are still handed out unless `drop_queued`.
    void close(bool drop_queued = false) {
        std::lock_guard lock(mutex_);
        closed_ = true;
        if (drop_queued) items_.clear();
        ready_.notify_all();
        room_.notify_all();
    }

  private:
    static constexpr std::chrono::milliseconds kLookAgain{20};

    size_t capacity_;
    std::mutex mutex_;
    std::condition_variable ready_, room_;
    std::deque<T> items_;
    bool closed_ = false;
};

}  // namespace app
