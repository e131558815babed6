#pragma once
#include <string>
#include <vector>

namespace art {

// Collects the broken rules of the pictures and tables as they are made; the generator
// prints them and fails the build if there is any.
class RuleReport {
  public:
    void fail(const std::string& asset, const char* format, ...)
        __attribute__((format(printf, 3, 4)));

    bool ok() const { return failures_.empty(); }
    const std::vector<std::string>& failures() const { return failures_; }

  private:
    std::vector<std::string> failures_;
};

}  // namespace art
