#include "app/run_point.h"

#include <charconv>

namespace app {

const char* run_name(Run run) {
    return run == Run::Main ? "main" : "credits";
}

std::optional<RunPoint> parse_run_point(const std::string& text) {
    auto colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    std::string name = text.substr(0, colon);
    RunPoint point;
    if (name == "main")
        point.run = Run::Main;
    else if (name == "credits")
        point.run = Run::Credits;
    else
        return std::nullopt;
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    unsigned value = 0;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last || value > 0xFFFF) return std::nullopt;
    point.tick = uint16_t(value);
    return point;
}

std::string to_string(const RunPoint& point) {
    return std::string(run_name(point.run)) + ":" + std::to_string(point.tick);
}

bool before(const RunPoint& a, const RunPoint& b) {
    if (a.run != b.run) return a.run == Run::Main;
    return a.tick < b.tick;
}

}  // namespace app
