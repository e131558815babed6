#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/module_check.h"
#include "app/output/output_files.h"
#include "app/show.h"
#include "app/verbs.h"
#include "hosts/gus/module_loader.h"
#include "pc/kit/module_layout.h"

namespace app {

namespace {

// Neither host's loader reads a module file further than this.
constexpr uint64_t kLongestModule =
    std::max<uint64_t>(hosts::gus::kLongestModuleFile, pc::kit::kLongestModuleFile);

// A file descriptor that closes itself.
class OpenFd {
  public:
    explicit OpenFd(int fd) : fd_(fd) {}
    ~OpenFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFd(const OpenFd&) = delete;
    OpenFd& operator=(const OpenFd&) = delete;

    int get() const { return fd_; }
    // Closes now, so that a failed write-back is seen; false when it failed.
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

const char* file_kind(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

bool refuse(const std::filesystem::path& module, const std::string& why) {
    std::fprintf(stderr, "retrace: cannot use the module '%s': %s\n", module.c_str(), why.c_str());
    return false;
}

// Copies at most `limit` bytes: a file that grows while it is copied gives no more.
bool copy_bounded(int from, int to, uint64_t limit) {
    std::vector<char> buffer(1 << 16);
    uint64_t copied = 0;
    while (copied < limit) {
        size_t want = size_t(std::min<uint64_t>(buffer.size(), limit - copied));
        ssize_t got = ::read(from, buffer.data(), want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!write_all(to, buffer.data(), size_t(got))) return false;
        copied += uint64_t(got);
    }
    return true;
}

// The module must be a plain file no longer than any module the hosts can load. It is opened
// without waiting, so that a FIFO is refused at once rather than waited on.
bool check_module(const std::filesystem::path& module, int fd) {
    if (fd < 0) return refuse(module, std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) return refuse(module, std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return refuse(module, std::string("it is ") + file_kind(st.st_mode) + ", not a file");
    if (uint64_t(st.st_size) > kLongestModule)
        return refuse(module, "it is " + std::to_string(st.st_size) +
                                  " bytes, and the music hosts load no module longer than " +
                                  std::to_string(kLongestModule) + " bytes");
    return true;
}

// A private drive holding only the chosen module, under a short DOS name.
bool stage_module(const std::filesystem::path& module, std::filesystem::path& drive) {
    OpenFd in(::open(module.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!check_module(module, in.get())) return false;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "retrace-drive-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        std::fprintf(stderr, "retrace: cannot create a drive directory for the module (%s)\n",
                     std::strerror(errno));
        return false;
    }
    drive = buf.data();
    OpenFd out(
        ::open((drive / "MODULE.MOD").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (out.get() < 0 || !copy_bounded(in.get(), out.get(), kLongestModule) || !out.close()) {
        int error = errno;
        std::error_code ec;
        std::filesystem::remove_all(drive, ec);
        std::fprintf(stderr, "retrace: cannot copy the module '%s' (%s)\n", module.c_str(),
                     std::strerror(error));
        return false;
    }
    return true;
}

// A file the chosen host would not play as music is played all the same, as the host reads
// it; the user hears why first.
void warn_if_no_music(const std::filesystem::path& module, const std::filesystem::path& staged,
                      Sound sound) {
    std::string problem = module_file_problem(staged, sound);
    if (problem.empty()) return;
    std::fprintf(stderr, "retrace: warning: %s will not play '%s' as music: %s\n", host_name(sound),
                 module.c_str(), problem.c_str());
}

}  // namespace

void discard_temporary_drive(const ShowSettings& settings) {
    if (!settings.drive_is_temporary) return;
    std::error_code ec;
    std::filesystem::remove_all(settings.drive_root, ec);
}

bool make_settings(const Options& options, ShowSettings& settings) {
    settings.sound = options.sound;
    settings.gus_port = options.gus_port;
    if (options.module) {
        if (!stage_module(*options.module, settings.drive_root)) return false;
        settings.module_name = "MODULE.MOD";
        settings.drive_is_temporary = true;
        warn_if_no_music(*options.module, settings.drive_root / settings.module_name,
                         options.sound);
        return true;
    }
    settings.drive_root = default_drive_root();
    settings.module_name = "RETRACE.MOD";
    if (!std::filesystem::exists(settings.drive_root / settings.module_name)) {
        std::fprintf(stderr, "retrace: the built-in module is missing from %s (rebuild)\n",
                     settings.drive_root.c_str());
        return false;
    }
    return true;
}

}  // namespace app
