#include "app/output/output_files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <set>
#include <utility>

#include "app/stop_signals.h"

namespace app {

namespace fs = std::filesystem;

std::string cannot_write(const fs::path& path, int error_number) {
    return "cannot write " + path.string() + ": " + std::strerror(error_number);
}

namespace {

// How long a write waits on a stream's reader before it looks at the stop again.
constexpr int kLookAgainMs = 20;

// A pipe, socket, terminal or other device waits on whoever reads it, for as long as they like;
// a file or disk does not.
bool waits_on_a_reader(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISBLK(st.st_mode);
}

// Until there is room to write, or a stop came (false, errno EINTR). An error or a reader gone
// counts as room: the write that follows says what it is.
bool wait_for_room(int fd) {
    for (;;) {
        pollfd writable{fd, POLLOUT, 0};
        int ready = ::poll(&writable, 1, kLookAgainMs);
        if (ready > 0 || (ready < 0 && errno != EINTR)) return true;
        if (stop_requested()) {
            errno = EINTR;
            return false;
        }
    }
}

}  // namespace

bool write_all(int fd, const void* data, size_t size) {
    auto* bytes = static_cast<const uint8_t*>(data);
    // To a stream, pieces no larger than the room a poll promises, so no write blocks for long.
    bool streamed = waits_on_a_reader(fd);
    while (size > 0) {
        if (streamed && !wait_for_room(fd)) return false;
        size_t piece = streamed ? std::min(size, size_t(PIPE_BUF)) : size;
        ssize_t done = ::write(fd, bytes, piece);
        if (done < 0 && errno == EINTR && !stop_requested()) continue;
        if (done <= 0) return false;
        bytes += done;
        size -= size_t(done);
    }
    return true;
}

namespace {

// The most links followed in a row before giving up, as the system does.
constexpr int kMaxLinks = 40;
constexpr size_t kNameMax = NAME_MAX;

enum class Kind { New, Regular, Folder, Stream };

// Follows the links at the end of `path` to a name that is not one: the file they lead to, or
// the new name a dangling link points at. 0 or the error number.
int follow_links(fs::path& path) {
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode)) return 0;
        std::string to(PATH_MAX, '\0');
        ssize_t length = ::readlink(path.c_str(), to.data(), to.size());
        if (length < 0) return errno;
        to.resize(size_t(length));
        fs::path next(to);
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return ELOOP;
}

// What the path is, with `target` the file it leads to; 0 or the error number in `error`.
Kind kind_of(const fs::path& path, fs::path& target, int& error) {
    target = path;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = errno == ENOENT ? follow_links(target) : errno;
        return Kind::New;
    }
    if (S_ISDIR(st.st_mode)) return Kind::Folder;
    if (!S_ISREG(st.st_mode)) return Kind::Stream;
    error = follow_links(target);
    return Kind::Regular;
}

// A socket takes no open(); it is written once connected.
int connect_socket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.native().size());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    int error_number = errno;
    ::close(fd);
    errno = error_number;
    return -1;
}

// Opened once and kept: a FIFO opened and closed again would tell its reader the stream ended.
// Blocks until a FIFO has a reader; a stop signal ends the wait with EINTR.
int open_stream(const fs::path& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 && errno == ENXIO && ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
        return connect_socket(path);
    return fd;
}

// What the umask leaves of rw-rw-rw-.
mode_t new_file_mode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A hidden name beside the file, with its extension (ffmpeg chooses the format by it), the rest
// cut to fit the longest name a folder holds.
std::string stand_in_name(const fs::path& target, size_t& suffix_length) {
    std::string ext = target.extension().string();
    if (ext.size() > 8) ext.clear();
    std::string base = target.filename().string();
    size_t room =
        kNameMax - std::string_view(".").size() - std::string_view(".XXXXXX").size() - ext.size();
    if (base.size() > room) {
        size_t cut = room;
        while (cut > 0 && (uint8_t(base[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
        base.resize(cut);
    }
    suffix_length = ext.size();
    return "." + base + ".XXXXXX" + ext;
}

// Whether this user may put another file in the place of `file` in `folder`: in a sticky folder
// (as /tmp is) only the file's owner, the folder's or the superuser may rename over it or remove
// it, and that is only found out at the end of the show otherwise.
bool may_replace(const struct stat& file, const struct stat& folder) {
    if (!(folder.st_mode & S_ISVTX)) return true;
    uid_t user = ::geteuid();
    return user == 0 || user == file.st_uid || user == folder.st_uid;
}

std::string cannot_replace(const fs::path& path) {
    return "cannot write " + path.string() +
           ": cannot replace another user's file in its folder: " + std::strerror(EPERM);
}

// The folders on the way to `folder` that are not there, outermost first; 0, or the error number
// when one of them is not a folder or cannot be looked at.
int missing_folders(const fs::path& folder, std::vector<fs::path>& missing) {
    for (fs::path at = folder;; at = at.parent_path()) {
        struct stat st {};
        if (::stat(at.empty() ? "." : at.c_str(), &st) == 0)
            return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
        if (errno != ENOENT || at == at.parent_path()) return errno;
        missing.insert(missing.begin(), at);
    }
}

}  // namespace

std::string OutputFile::claim(const fs::path& path) {
    discard();
    fs::path target;
    int error = 0;
    Kind kind = kind_of(path, target, error);
    if (error != 0) return cannot_write(path, error);
    if (kind == Kind::Folder) return cannot_write(path, EISDIR);
    if (kind == Kind::Stream) {
        int fd = open_stream(path);
        if (fd < 0) return cannot_write(path, errno);
        path_ = path;
        fd_ = fd;
        return {};
    }
    mode_t mode = new_file_mode();
    if (kind == Kind::Regular) {
        // Opened, never emptied, to find a file the user may not write though its folder is.
        int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return cannot_write(path, errno);
        struct stat st {};
        struct stat folder_st {};
        if (::fstat(fd, &st) == 0) mode = st.st_mode & 07777;
        ::close(fd);
        fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        if (::stat(folder.c_str(), &folder_st) == 0 && !may_replace(st, folder_st))
            return cannot_replace(path);
    }
    path_ = path;
    target_ = target;
    std::string reason = stage_beside(target, kind == Kind::Regular);
    if (reason.empty()) ::fchmod(fd_, mode);
    return reason;
}

std::string OutputFile::stage_beside(const fs::path& target, bool existed) {
    size_t suffix_length = 0;
    std::string name = (target.parent_path() / stand_in_name(target, suffix_length)).string();
    int fd = ::mkostemps(name.data(), int(suffix_length), O_CLOEXEC);
    if (fd < 0) {
        // Never written in place instead: a run that stops would leave it half-written.
        if (existed)
            return "cannot write " + path_.string() +
                   ": cannot make a temporary file beside it: " + std::strerror(errno);
        return cannot_write(path_, errno);
    }
    fd_ = fd;
    stand_in_ = name;
    return {};
}

std::string OutputFile::write(const std::vector<uint8_t>& bytes) const {
    return write_all(fd_, bytes.data(), bytes.size()) ? std::string() : cannot_write(path_, errno);
}

std::string OutputFile::keep() {
    if (fd_ < 0) return {};
    int error = ::close(std::exchange(fd_, -1)) == 0 ? 0 : errno;
    fs::path stand_in = std::exchange(stand_in_, {});
    if (!stand_in.empty() && error == 0 && ::rename(stand_in.c_str(), target_.c_str()) != 0)
        error = errno;
    if (error == 0) return {};
    if (!stand_in.empty()) ::unlink(stand_in.c_str());
    return cannot_write(path_, error);
}

void OutputFile::discard() {
    if (fd_ < 0) return;
    ::close(std::exchange(fd_, -1));
    // Only the stand-in is ours to remove; a stream stays as it is.
    if (!stand_in_.empty()) ::unlink(std::exchange(stand_in_, {}).c_str());
}

std::string OutputFolder::claim(const fs::path& folder, Replaced replaced) {
    discard();
    replaced_ = std::move(replaced);
    fs::path where =
        folder.has_filename() || !folder.has_relative_path() ? folder : folder.parent_path();
    std::vector<fs::path> missing;
    if (int error = missing_folders(where, missing); error != 0) return cannot_write(folder, error);
    for (const fs::path& at : missing) {
        if (::mkdir(at.c_str(), 0777) != 0) {
            int error = errno;
            discard();
            return cannot_write(folder, error);
        }
        made_.push_back(at);
    }
    std::string staging = (where / ".retrace-frames-XXXXXX").string();
    if (!::mkdtemp(staging.data())) {
        int error = errno;
        discard();
        return cannot_write(folder, error);
    }
    folder_ = where;
    staging_ = staging;
    std::string reason = check_replaceable();
    if (!reason.empty()) discard();
    return reason;
}

// Every file the run would put another in the place of, or remove, can be: a failure half-way
// through keeping would leave the folder neither as it was nor as the run made it.
std::string OutputFolder::check_replaceable() const {
    struct stat folder_st {};
    if (::stat(folder_.c_str(), &folder_st) != 0) return cannot_write(folder_, errno);
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder_, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        if (!replaced_(it->path().filename().string())) continue;
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0) return cannot_write(it->path(), errno);
        if (S_ISDIR(st.st_mode)) return cannot_write(it->path(), EISDIR);
        if (!may_replace(st, folder_st)) return cannot_replace(it->path());
    }
    return ec ? cannot_write(folder_, ec.value()) : std::string();
}

namespace {

std::vector<std::string> names_in(const fs::path& folder, std::error_code& ec) {
    std::vector<std::string> names;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (!it->is_directory()) names.push_back(it->path().filename().string());
    return names;
}

}  // namespace

std::string OutputFolder::keep() {
    if (staging_.empty()) return {};
    std::error_code ec;
    std::vector<std::string> written = names_in(staging_, ec);
    if (ec) return cannot_write(folder_, ec.value());
    for (const std::string& name : written)
        if (::rename((staging_ / name).c_str(), (folder_ / name).c_str()) != 0)
            return cannot_write(folder_ / name, errno);
    std::set<std::string> ours(written.begin(), written.end());
    std::vector<std::string> there = names_in(folder_, ec);
    if (ec) return cannot_write(folder_, ec.value());
    for (const std::string& name : there)
        if (replaced_(name) && !ours.count(name) && ::unlink((folder_ / name).c_str()) != 0)
            return cannot_write(folder_ / name, errno);
    ::rmdir(staging_.c_str());
    staging_.clear();
    made_.clear();
    return {};
}

void OutputFolder::discard() {
    std::error_code ec;
    if (!staging_.empty()) fs::remove_all(std::exchange(staging_, {}), ec);
    // Only folders the claim made go again, and only while empty.
    for (auto at = made_.rbegin(); at != made_.rend(); ++at) ::rmdir(at->c_str());
    made_.clear();
}

bool same_output(const fs::path& a, const fs::path& b) {
    struct stat sa {
    }, sb{};
    bool a_exists = ::stat(a.c_str(), &sa) == 0, b_exists = ::stat(b.c_str(), &sb) == 0;
    if (a_exists || b_exists)
        return a_exists && b_exists && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    fs::path to_a = a, to_b = b;
    follow_links(to_a);
    follow_links(to_b);
    std::error_code ec_a, ec_b;
    fs::path where_a = fs::weakly_canonical(fs::absolute(to_a), ec_a);
    fs::path where_b = fs::weakly_canonical(fs::absolute(to_b), ec_b);
    return !ec_a && !ec_b && where_a == where_b;
}

std::string write_whole_file(const fs::path& path, const std::vector<uint8_t>& bytes,
                             const fs::path& shown_as) {
    const fs::path& named = shown_as.empty() ? path : shown_as;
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
