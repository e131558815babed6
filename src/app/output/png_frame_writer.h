#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/output/bounded_queue.h"
#include "pc/sinks.h"

namespace app {

// Writes frames, as the monitor shows them, to numbered PNG files (frame000000.png, ...) in a
// folder on worker threads: the caller hands each frame over and runs on, while at most a few
// frames wait, so memory stays bounded however long the show.
class PngFrameWriter {
  public:
    explicit PngFrameWriter(std::filesystem::path folder, int workers = default_workers());
    ~PngFrameWriter();
    PngFrameWriter(const PngFrameWriter&) = delete;
    PngFrameWriter& operator=(const PngFrameWriter&) = delete;

    // Queues the next frame, waiting while the queue is full; false once a write has failed.
    bool write(const pc::Frame& frame);
    // Waits until every queued frame is written; false with error() set if any failed.
    bool finish();
    // Drops the frames not yet begun and waits for those being written.
    void abandon();

    std::string error() const;

    static int default_workers();

  private:
    struct Job {
        uint64_t number;
        pc::Frame frame;
    };

    void work();
    void join_workers();

    std::filesystem::path folder_;
    BoundedQueue<Job> jobs_;
    uint64_t next_number_ = 0;
    mutable std::mutex error_mutex_;
    std::string error_;
    std::vector<std::thread> workers_;
};

}  // namespace app
