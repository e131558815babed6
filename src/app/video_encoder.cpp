#include "app/video_encoder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace app {

namespace {

int wait_for(int pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path make_work_dir(const std::filesystem::path& near) {
    std::string pattern =
        (near.parent_path().empty() ? std::filesystem::path(".") : near.parent_path()) /
        ".retrace-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return {};
    return std::filesystem::path(buf.data());
}

}  // namespace

int run_program(const std::vector<std::string>& argv, int stdin_fd, int* pid_out) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdin_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdin_fd, 0);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
        posix_spawn_file_actions_adddup2(&actions, devnull, 1);
        posix_spawn_file_actions_adddup2(&actions, devnull, 2);
    }
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (devnull >= 0) ::close(devnull);
    if (rc != 0) return -1;
    if (pid_out) {
        *pid_out = pid;
        return 0;
    }
    return wait_for(pid);
}

VideoEncoder::~VideoEncoder() {
    if (pipe_fd_ >= 0 || child_pid_ > 0) {
        if (pipe_fd_ >= 0) ::close(pipe_fd_);
        if (child_pid_ > 0) wait_for(child_pid_);
    }
    cleanup();
}

bool VideoEncoder::open(const std::filesystem::path& out, int64_t fps_num, int64_t fps_den,
                        int audio_rate) {
    out_ = out;
    work_dir_ = make_work_dir(out);
    if (work_dir_.empty()) {
        error_ =
            "cannot create a work directory beside " + out.string() + ": " + std::strerror(errno);
        return false;
    }
    if (!wav_.open(work_dir_ / "sound.wav", audio_rate)) {
        error_ = "cannot write " + (work_dir_ / "sound.wav").string();
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> argv = {"ffmpeg",
                                     "-nostdin",
                                     "-y",
                                     "-loglevel",
                                     "error",
                                     "-f",
                                     "rawvideo",
                                     "-pix_fmt",
                                     "rgb24",
                                     "-s",
                                     std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                     "-framerate",
                                     std::to_string(fps_num) + "/" + std::to_string(fps_den),
                                     "-i",
                                     "pipe:0",
                                     "-c:v",
                                     "libx264",
                                     "-preset",
                                     "veryfast",
                                     "-crf",
                                     "16",
                                     "-pix_fmt",
                                     "yuv420p",
                                     "-fflags",
                                     "+bitexact",
                                     "-flags:v",
                                     "+bitexact",
                                     (work_dir_ / "video.mkv").string()};
    // ffmpeg reads the pipe; our end must not leak into it.
    fcntl(fds[1], F_SETFD, FD_CLOEXEC);
    int rc = run_program(argv, fds[0], &child_pid_);
    ::close(fds[0]);
    if (rc != 0) {
        ::close(fds[1]);
        child_pid_ = -1;
        error_ = "cannot run ffmpeg (install Debian's ffmpeg package)";
        return false;
    }
    pipe_fd_ = fds[1];
    return true;
}

bool VideoEncoder::write_frame(const std::vector<uint8_t>& rgb) {
    if (pipe_fd_ < 0) return false;
    const uint8_t* p = rgb.data();
    size_t left = rgb.size();
    while (left > 0) {
        ssize_t n = ::write(pipe_fd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = "ffmpeg stopped reading frames";
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

bool VideoEncoder::close() {
    bool ok = wav_.close();
    if (pipe_fd_ >= 0) {
        ::close(pipe_fd_);
        pipe_fd_ = -1;
    }
    if (child_pid_ > 0) {
        if (wait_for(child_pid_) != 0) {
            ok = false;
            if (error_.empty()) error_ = "ffmpeg failed to encode the frames";
        }
        child_pid_ = -1;
    }
    if (ok) {
        std::vector<std::string> argv = {"ffmpeg",
                                         "-nostdin",
                                         "-y",
                                         "-loglevel",
                                         "error",
                                         "-i",
                                         (work_dir_ / "video.mkv").string(),
                                         "-i",
                                         (work_dir_ / "sound.wav").string(),
                                         "-map",
                                         "0:v",
                                         "-map",
                                         "1:a",
                                         "-c:v",
                                         "copy",
                                         "-c:a",
                                         "aac",
                                         "-b:a",
                                         "192k",
                                         "-shortest",
                                         "-fflags",
                                         "+bitexact",
                                         "-flags:a",
                                         "+bitexact",
                                         "-map_metadata",
                                         "-1",
                                         out_.string()};
        if (run_program(argv, -1, nullptr) != 0) {
            ok = false;
            error_ = "ffmpeg failed to write " + out_.string();
        }
    }
    cleanup();
    return ok;
}

void VideoEncoder::cleanup() {
    if (!work_dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(work_dir_, ec);
        work_dir_.clear();
    }
}

}  // namespace app
