#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

#include "pc/dos/dos_error.h"

namespace pc::dos {

// The drive: one host directory, read only, and nothing outside it. Host entries are seen
// under their 8.3 names, case-insensitively; whatever a name resolves to (symbolic links
// included) must lie inside the directory.
class Drive {
  public:
    struct Lookup {
        DosError error = DosError::None;
        std::filesystem::path host_path;
    };

    // Throws std::runtime_error when `root` is not a directory.
    void set_root(const std::filesystem::path& root);
    bool has_root() const { return !root_.empty(); }
    const std::filesystem::path& root() const { return root_; }

    // The host file that a DOS path names, canonical.
    Lookup find_file(std::string_view dos_path) const;

  private:
    // The canonical form of `host_path` when it lies inside the root.
    std::optional<std::filesystem::path> inside_root(const std::filesystem::path& host_path) const;

    std::filesystem::path root_;  // canonical
};

}  // namespace pc::dos
