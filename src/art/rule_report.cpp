#include "art/rule_report.h"

#include <cstdarg>
#include <cstdio>

namespace art {

void RuleReport::fail(const std::string& asset, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    failures_.push_back(asset + ": " + text);
}

}  // namespace art
