#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "app/options.h"

namespace app {

// Whether a module file is music as the chosen host reads its layout: not empty, laid out as
// a module of the 15- or 31-instrument form with its patterns whole, and holding sample data.
// The hosts play whatever they are given; this only lets the front end say so beforehand.
// Returns why the bytes are no music to that host, or nothing when they look like a module.
std::string module_problem(std::span<const uint8_t> bytes, Sound sound);

// The same for a file, read whole; a file that cannot be read is left to the host to report.
std::string module_file_problem(const std::filesystem::path& file, Sound sound);

}  // namespace app
