#include "app/guarded_run.h"

#include <cstdio>
#include <exception>
#include <string>

namespace app {

namespace {

// The first line of the exception's text: the report is one line.
std::string first_line(const char* text) {
    std::string line(text);
    if (size_t end = line.find('\n'); end != std::string::npos) line.resize(end);
    return line;
}

}  // namespace

int run_guarded(const std::function<int()>& verb) {
    std::string what;
    try {
        return verb();
    } catch (const std::exception& e) {
        what = first_line(e.what());
    } catch (...) {
        what = "an unknown exception";
    }
    std::fprintf(stderr, "retrace: internal error: %s\n", what.c_str());
    return 1;
}

}  // namespace app
