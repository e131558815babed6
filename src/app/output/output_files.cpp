#include "app/output/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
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
        ssize_t done = ::write(fd, bytes, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        size -= size_t(done);
    }
    return true;
}

namespace {

// The permissions a new file gets: the old file's, or what the umask leaves of rw-rw-rw-.
mode_t mode_for(int existing_fd) {
    struct stat st {};
    if (existing_fd >= 0 && ::fstat(existing_fd, &st) == 0) return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A hidden file beside `path` with its extension (ffmpeg chooses the format by it); empty when
// none can be made there, for instance when the longer name is too long.
std::filesystem::path make_stand_in(const std::filesystem::path& path, mode_t mode) {
    std::string ext = path.extension().string();
    std::string hidden = ".";
    hidden += path.filename().string();
    hidden += ".XXXXXX";
    hidden += ext;
    std::string name = (path.parent_path() / hidden).string();
    int fd = ::mkstemps(name.data(), int(ext.size()));
    if (fd < 0) return {};
    ::fchmod(fd, mode);
    ::close(fd);
    return name;
}

}  // namespace

std::string OutputFile::claim(const std::filesystem::path& path) {
    discard();
    // Opened to be written, never emptied: what is there survives a run that fails.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    bool created = fd >= 0;
    if (!created && errno == EEXIST) fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return cannot_write(path, errno);
    struct stat st {};
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    mode_t mode = mode_for(created ? -1 : fd);
    ::close(fd);
    path_ = path;
    created_ = created;
    regular_ = regular;
    claimed_ = true;
    // A device or a pipe is written as it is.
    writing_ = regular ? make_stand_in(path, mode) : std::filesystem::path();
    if (writing_.empty()) writing_ = path;
    return {};
}

std::string OutputFile::keep() {
    if (!claimed_) return {};
    claimed_ = false;
    if (writing_ == path_ || ::rename(writing_.c_str(), path_.c_str()) == 0) return {};
    int error_number = errno;
    ::unlink(writing_.c_str());
    if (created_) ::unlink(path_.c_str());
    return cannot_write(path_, error_number);
}

void OutputFile::discard() {
    if (!claimed_) return;
    claimed_ = false;
    if (writing_ != path_) ::unlink(writing_.c_str());
    // A file written in place has lost its old contents already; a device stays.
    if (created_ || (writing_ == path_ && regular_)) ::unlink(path_.c_str());
}

std::string claim_folder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return cannot_write(folder, ec.value());
    std::string probe = (folder / ".retrace-XXXXXX").string();
    int fd = mkstemp(probe.data());
    if (fd < 0) return cannot_write(folder, errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

std::string write_whole_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                             const std::filesystem::path& shown_as) {
    const std::filesystem::path& named = shown_as.empty() ? path : shown_as;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return cannot_write(named, errno);
    if (!write_all(fd, bytes.data(), bytes.size())) {
        int error_number = errno;
        ::close(fd);
        ::unlink(path.c_str());
        return cannot_write(named, error_number);
    }
    if (::close(fd) != 0) {
        int error_number = errno;
        ::unlink(path.c_str());
        return cannot_write(named, error_number);
    }
    return {};
}

}  // namespace app
