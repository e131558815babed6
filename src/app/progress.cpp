#include "app/progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace app {

namespace {

constexpr int kLongestBar = 40;
constexpr int kShortestBar = 10;
// The longest point there is, "credits:65535", so that the line keeps one length.
constexpr size_t kPointWidth = 13;
constexpr int kDefaultColumns = 80;

std::string percent_text(int percent) {
    std::string text = std::to_string(percent) + "%";
    return std::string(4 - std::min<size_t>(4, text.size()), ' ') + text;
}

}  // namespace

int terminal_columns() {
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    if (const char* columns = std::getenv("COLUMNS")) {
        int value = std::atoi(columns);
        if (value > 0) return value;
    }
    return kDefaultColumns;
}

Progress::Progress(RunPoint from, RunPoint to)
    : Progress(from, to, isatty(STDERR_FILENO) ? stderr : nullptr, terminal_columns) {}

Progress::Progress(RunPoint from, RunPoint to, std::FILE* out, WidthSource width)
    : out_(out), width_(std::move(width)), to_(to), first_(position(from)), last_(position(to)) {}

int Progress::position(const RunPoint& p) {
    return p.run == Run::Main ? p.tick : kMainRunTicks + p.tick;
}

std::string Progress::line(int percent, const RunPoint& point, int columns) {
    const size_t room = size_t(std::max(columns - 1, 0));
    std::string point_text = to_string(point);
    point_text.resize(std::max(point_text.size(), kPointWidth), ' ');
    std::string status = percent_text(percent) + "  " + point_text;
    if (status.size() > room) status = percent_text(percent);
    if (status.size() > room) return {};
    int bar_width = std::min(kLongestBar, int(room) - int(status.size()) - 3);  // "[", "] "
    if (bar_width < kShortestBar) return status;
    std::string bar(size_t(percent * bar_width / 100), '#');
    bar.resize(size_t(bar_width), '.');
    return "[" + bar + "] " + status;
}

void Progress::draw(int percent, const RunPoint& point) {
    int columns = width_();
    if (percent == shown_percent_ && columns == shown_columns_) return;
    shown_percent_ = percent;
    shown_columns_ = columns;
    std::string text = line(percent, point, columns);
    // Blanks over what is left of a longer line before, as far as the terminal reaches.
    size_t cover = std::min(shown_length_, size_t(std::max(columns - 1, 0)));
    size_t length = text.size();
    if (text.size() < cover) text.resize(cover, ' ');
    shown_length_ = length;
    std::fprintf(out_, "\r%s", text.c_str());
    std::fflush(out_);
}

void Progress::update(const RunPoint& point) {
    if (!out_) return;
    int span = std::max(1, last_ - first_);
    draw(std::clamp((position(point) - first_) * 100 / span, 0, 100), point);
}

void Progress::finish(bool whole) {
    if (!out_) return;
    if (whole) draw(100, to_);
    if (shown_percent_ >= 0) std::fprintf(out_, "\n");
    std::fflush(out_);
}

}  // namespace app
