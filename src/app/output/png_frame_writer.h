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
    // Errors name the files in `shown_as` when given (the folder `folder` stands in for).
    explicit PngFrameWriter(std::filesystem::path folder, int workers = default_workers(),
                            std::filesystem::path shown_as = {});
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
    // Whether a file of that name is one this writer makes, of this run or another.
    static bool is_frame_name(const std::string& name);

  private:
    struct Job {
        uint64_t number;
        pc::Frame frame;
    };

    void work();
    void join_workers();

    std::filesystem::path folder_;
    std::filesystem::path shown_as_;
    BoundedQueue<Job> jobs_;
    uint64_t next_number_ = 0;
    mutable std::mutex error_mutex_;
    std::string error_;
    std::vector<std::thread> workers_;
};

}  // namespace app
