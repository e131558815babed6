#include "app/output/png_frame_writer.h"

#include <algorithm>
#include <cstdio>

#include "app/output/frame_canvas.h"
#include "app/output/output_files.h"
#include "pc/frame_png.h"

namespace app {

namespace {

std::filesystem::path frame_file(const std::filesystem::path& folder, uint64_t number) {
    char name[32];
    std::snprintf(name, sizeof name, "frame%06llu.png", static_cast<unsigned long long>(number));
    return folder / name;
}

}  // namespace

int PngFrameWriter::default_workers() {
    // Leave a core to the machine that makes the frames.
    int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 8);
}

PngFrameWriter::PngFrameWriter(std::filesystem::path folder, int workers)
    : folder_(std::move(folder)), jobs_(size_t(std::max(workers, 1)) * 2) {
    for (int i = 0; i < std::max(workers, 1); ++i) workers_.emplace_back([this] { work(); });
}

PngFrameWriter::~PngFrameWriter() {
    abandon();
}

bool PngFrameWriter::write(const pc::Frame& frame) {
    return jobs_.push(Job{next_number_++, frame});
}

void PngFrameWriter::work() {
    std::vector<uint8_t> png;
    while (auto job = jobs_.pop()) {
        auto path = frame_file(folder_, job->number);
        std::string failure = pc::encode_png(display_frame(job->frame), png)
                                  ? write_whole_file(path, png)
                                  : "cannot encode " + path.string();
        if (failure.empty()) continue;
        {
            std::lock_guard lock(error_mutex_);
            if (error_.empty()) error_ = failure;
        }
        jobs_.close(true);
    }
}

void PngFrameWriter::join_workers() {
    for (auto& worker : workers_)
        if (worker.joinable()) worker.join();
    workers_.clear();
}

bool PngFrameWriter::finish() {
    jobs_.close();
    join_workers();
    return error().empty();
}

void PngFrameWriter::abandon() {
    jobs_.close(true);
    join_workers();
}

std::string PngFrameWriter::error() const {
    std::lock_guard lock(error_mutex_);
    return error_;
}

}  // namespace app
