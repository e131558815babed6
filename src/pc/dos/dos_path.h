#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/dos_error.h"

namespace pc::dos {

// The one drive there is, and the current drive.
inline constexpr char kDriveLetter = 'C';
// The longest path that DOS reads from memory, terminating zero included.
inline constexpr int kMaxPathBytes = 128;

// A DOS path reduced to its components from the root of the drive, each an upper-case 8.3
// name; `.` and `..` already applied.
struct DosPath {
    DosError error = DosError::None;
    std::vector<std::string> components;

    bool ok() const { return error == DosError::None; }
    const std::string& file_name() const { return components.back(); }
    std::string to_string() const;  // "C:\DIR\NAME.EXT"
};

// Parses a path as DOS does: case-insensitive, `\` or `/` between components, an optional
// drive letter, relative to the root (the current directory). Fails with PathNotFound when
// a directory part cannot exist or the path climbs above the root, and with FileNotFound
// when the file name itself is invalid, a wildcard or a device name.
DosPath parse_dos_path(std::string_view text);

// The DOS name under which a host directory entry is visible, or nothing when it has no
// valid 8.3 form.
std::optional<std::string> dos_name_of(std::string_view host_name);

}  // namespace pc::dos
