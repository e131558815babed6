#include "app/progress.h"

#include <unistd.h>

#include <algorithm>

#include "app/show.h"

namespace app {

Progress::Progress(RunPoint from, RunPoint to)
    : enabled_(isatty(STDERR_FILENO)), first_(position(from)), last_(position(to)) {}

int Progress::position(const RunPoint& p) {
    return p.run == Run::Main ? p.tick : kMainRunTicks + p.tick;
}

void Progress::update(const RunPoint& point) {
    if (!enabled_) return;
    int span = std::max(1, last_ - first_);
    int percent = std::clamp((position(point) - first_) * 100 / span, 0, 100);
    if (percent == shown_) return;
    shown_ = percent;
    constexpr int kWidth = 40;
    std::string bar(size_t(percent * kWidth / 100), '#');
    bar.resize(kWidth, '.');
    std::fprintf(stderr, "\r[%s] %3d%%  %-14s", bar.c_str(), percent, to_string(point).c_str());
    std::fflush(stderr);
}

void Progress::finish() {
    if (enabled_ && shown_ >= 0) std::fprintf(stderr, "\n");
}

}  // namespace app
