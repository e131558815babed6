#include "pc/dos/drive.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "pc/dos/dos_path.h"

namespace fs = std::filesystem;

namespace pc::dos {

namespace {

// The entry of `dir` whose DOS name is `name`; the first in host order of names when
// several differ only in case, so that the choice never depends on the directory's order.
std::optional<fs::path> find_entry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    std::optional<fs::path> found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        fs::path entry = it->path();
        std::optional<std::string> dos_name = dos_name_of(entry.filename().string());
        if (dos_name != name) continue;
        if (!found || entry.filename() < found->filename()) found = entry;
    }
    return found;
}

Drive::Lookup failure(DosError error) {
    Drive::Lookup lookup;
    lookup.error = error;
    return lookup;
}

}  // namespace

void Drive::set_root(const fs::path& root) {
    std::error_code ec;
    fs::path canonical = fs::canonical(root, ec);
    if (ec || !fs::is_directory(canonical, ec))
        throw std::runtime_error("DOS drive root is not a directory: " + root.string());
    root_ = canonical;
}

std::optional<fs::path> Drive::inside_root(const fs::path& host_path) const {
    std::error_code ec;
    fs::path canonical = fs::canonical(host_path, ec);
    if (ec) return std::nullopt;
    auto mismatch = std::mismatch(root_.begin(), root_.end(), canonical.begin(), canonical.end());
    if (mismatch.first != root_.end()) return std::nullopt;
    return canonical;
}

Drive::Lookup Drive::find_file(std::string_view dos_path) const {
    DosPath path = parse_dos_path(dos_path);
    if (!path.ok()) return failure(path.error);
    if (!has_root()) return failure(DosError::PathNotFound);

    std::error_code ec;
    fs::path host = root_;
    for (size_t i = 0; i + 1 < path.components.size(); ++i) {
        std::optional<fs::path> entry = find_entry(host, path.components[i]);
        std::optional<fs::path> dir = entry ? inside_root(*entry) : std::nullopt;
        if (!dir || !fs::is_directory(*dir, ec)) return failure(DosError::PathNotFound);
        host = *dir;
    }
    std::optional<fs::path> entry = find_entry(host, path.file_name());
    std::optional<fs::path> file = entry ? inside_root(*entry) : std::nullopt;
    if (!file) return failure(DosError::FileNotFound);
    if (fs::is_directory(*file, ec)) return failure(DosError::AccessDenied);
    if (!fs::is_regular_file(*file, ec)) return failure(DosError::FileNotFound);
    return {DosError::None, *file};
}

}  // namespace pc::dos
