/*
 * Creates and fills files through raw descriptors, reporting failure as text where an empty string
 * means success. A claimed path is created and closed at once, and is later removed by discard
 * unless keep has cleared the claim.
 */
#include "app/output_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

std::string cannot_write(const std::filesystem::path& path, int error_number) {
    return "cannot write " + path.string() + ": " + std::strerror(error_number);
}

bool write_all(int fd, const void* data, size_t size) {
    auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        // The system may take only a part: if 6 of 10 bytes go out, the next call starts at byte 6
        // with 4 left.
        ssize_t done = ::write(fd, bytes, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        size -= size_t(done);
    }
    return true;
}

std::string OutputFile::claim(const std::filesystem::path& path) {
    // path_ holds one claim, so an earlier one that was not kept is removed first.
    discard();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return cannot_write(path, errno);
    ::close(fd);
    path_ = path;
    claimed_ = true;
    return {};
}

void OutputFile::discard() {
    if (!claimed_) return;
    ::unlink(path_.c_str());
    claimed_ = false;
}

std::string claim_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return cannot_write(folder, ec.value());
    std::string probe = (folder / ".retrace-XXXXXX").string();
    // mkstemp replaces the X's in probe itself, which gives unlink the real name.
    int fd = mkstemp(probe.data());
    if (fd < 0) return cannot_write(folder, errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

std::string write_whole_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return cannot_write(path, errno);
    if (!write_all(fd, bytes.data(), bytes.size())) {
        // Saved first, because close and unlink may change errno.
        int error_number = errno;
        ::close(fd);
        ::unlink(path.c_str());
        return cannot_write(path, error_number);
    }
    // Some file systems report a failed write only at close, so the file counts as written only
    // once this succeeds.
    if (::close(fd) != 0) {
        int error_number = errno;
        ::unlink(path.c_str());
        return cannot_write(path, error_number);
    }
    return {};
}

}  // namespace app
