/*
 * Numbers frames in the order they are handed over and lets a pool of threads scale, encode and
 * write them, one file per frame. Frames reach the workers through a bounded queue, so files may
 * be finished out of order. The first failure is kept under a mutex and closes the queue, which is
 * how the caller's next write() learns of it.
 */
#include "app/output/png_frame_writer.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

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

constexpr std::string_view kFramePrefix = "frame";
constexpr std::string_view kFrameSuffix = ".png";
constexpr size_t kFrameDigits = 6;

}  // namespace

// The writer pads to six digits but does not cut, so frame 1000000 has seven: longer runs of
// digits match too. The length check comes first, so the positions computed after it cannot wrap
// below zero.
bool PngFrameWriter::is_frame_name(const std::string& name) {
    if (name.size() < kFramePrefix.size() + kFrameDigits + kFrameSuffix.size()) return false;
    if (name.compare(0, kFramePrefix.size(), kFramePrefix) != 0) return false;
    size_t digits_end = name.size() - kFrameSuffix.size();
    if (name.compare(digits_end, kFrameSuffix.size(), kFrameSuffix) != 0) return false;
    return std::all_of(name.begin() + std::ptrdiff_t(kFramePrefix.size()),
                       name.begin() + std::ptrdiff_t(digits_end),
                       [](char c) { return c >= '0' && c <= '9'; });
}

int PngFrameWriter::default_workers() {
    // Leave a core to the machine that makes the frames.
    int cores = int(std::thread::hardware_concurrency());
    // An unknown core count is reported as 0 and still gives one worker; 4 cores give 3, and 16
    // give 8.
    return std::clamp(cores - 1, 1, 8);
}

PngFrameWriter::PngFrameWriter(std::filesystem::path folder, int workers,
                               std::filesystem::path shown_as)
    : folder_(std::move(folder)),
      shown_as_(std::move(shown_as)),
      jobs_(size_t(std::max(workers, 1)) * 2) {
    // A constructor that throws gets no destructor call, and destroying a thread still joinable
    // would terminate the program.
    try {
        for (int i = 0; i < std::max(workers, 1); ++i) workers_.emplace_back([this] { work(); });
    } catch (...) {
        // A worker that could not start: those that did end before the failure goes on.
        abandon();
        throw;
    }
}

PngFrameWriter::~PngFrameWriter() {
    abandon();
}

bool PngFrameWriter::write(const pc::Frame& frame) {
    // The counter has no lock, so frames must come from one thread at a time.
    return jobs_.push(Job{next_number_++, frame});
}

void PngFrameWriter::work() {
    std::vector<uint8_t> png;
    while (auto job = jobs_.pop()) {
        auto path = frame_file(folder_, job->number);
        auto shown = shown_as_.empty() ? path : frame_file(shown_as_, job->number);
        std::string failure = pc::encode_png(display_frame(job->frame), png)
                                  ? write_whole_file(path, png, shown)
                                  : "cannot encode " + shown.string();
        if (failure.empty()) continue;
        {
            std::lock_guard lock(error_mutex_);
            if (error_.empty()) error_ = failure;
        }
        // Closed only after error_ is set, so a caller refused by the queue finds the reason
        // there. Dropping the queued jobs ends the other workers after their current frame.
        jobs_.close(true);
    }
}

void PngFrameWriter::join_workers() {
    for (auto& worker : workers_)
        if (worker.joinable()) worker.join();
    workers_.clear();
}

bool PngFrameWriter::finish() {
    // Closing without dropping lets the workers drain the queue before pop() returns nothing and
    // they end.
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
