#include "app/output/video_encoder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "app/output/frame_canvas.h"
#include "app/output/sample_bytes.h"

extern char** environ;

namespace app {

namespace {

// ffmpeg's error text beyond this is cut; the first lines say what went wrong.
constexpr size_t kMaxLog = 4096;
// How long a wait on ffmpeg lasts before the stop is looked at again.
constexpr std::chrono::milliseconds kLookAgain{20};

std::vector<std::string> ffmpeg_arguments(const std::filesystem::path& out, int64_t fps_num,
                                          int64_t fps_den, int audio_rate, int stream_fd) {
    std::vector<std::string> args = {"ffmpeg",    "-nostdin", "-hide_banner",
                                     "-loglevel", "error",    "-y"};
    auto add = [&](std::initializer_list<std::string> more) { args.insert(args.end(), more); };
    // Both inputs are raw with their layout given: ffmpeg reads one packet of each to start.
    add({"-f", "rawvideo", "-pix_fmt", "rgb24", "-s",
         std::to_string(VideoEncoder::kCanvasWidth) + "x" +
             std::to_string(VideoEncoder::kCanvasHeight),
         "-framerate", std::to_string(fps_num) + "/" + std::to_string(fps_den)});
    add({"-probesize", "32", "-analyzeduration", "0", "-i", "pipe:0"});
    add({"-f", "s16le", "-ar", std::to_string(audio_rate), "-ac", "2"});
    add({"-probesize", "32", "-analyzeduration", "0", "-i", "pipe:3"});
    add({"-map", "0:v", "-map", "1:a"});
    add({"-vf", "scale=" + std::to_string(VideoEncoder::kWidth) + ":" +
                    std::to_string(VideoEncoder::kHeight) +
                    ":flags=neighbor:out_color_matrix=bt709:out_range=tv,format=yuv420p,setsar=" +
                    std::to_string(VideoEncoder::kPixelAspectNum) + "/" +
                    std::to_string(VideoEncoder::kPixelAspectDen)});
    // Flat colours and hard pixel edges: the fastest preset leaves them unblurred by the
    // deblocking filter; CABAC takes a fifth off the size for little time. A fixed thread count
    // makes the same file on any machine, and more threads than this only cost time in handing
    // frames between them.
    add({"-c:v", "libx264", "-preset", "ultrafast", "-x264-params", "cabac=1", "-crf", "16",
         "-profile:v", "main", "-threads", "8"});
    add({"-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709", "-color_range",
         "tv"});
    // The index before the media, so that a browser starts playing before it has the whole file.
    if (out.extension() == ".mp4")
        add({"-movflags", "+faststart", "-c:a", "aac", "-aac_coder", "fast", "-b:a", "192k"});
    else
        add({"-c:a", "flac"});
    // A stream cannot seek back: the format is named, and an mp4 goes out in whole fragments.
    std::string target = "file:" + out.string();
    if (stream_fd >= 0) {
        target = "pipe:" + std::to_string(stream_fd);
        if (out.extension() == ".mp4")
            add({"-f", "mp4", "-movflags", "+frag_keyframe+empty_moov"});
        else
            add({"-f", "matroska"});
    }
    add({"-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact", "-map_metadata",
         "-1", target});
    return args;
}

// Starts ffmpeg in a process group of its own, so a Ctrl-C at the terminal reaches only us and
// we decide what becomes of its output.
int spawn(const std::vector<std::string>& argv, int video_fd, int audio_fd, int log_fd) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, log_fd, 2);
    posix_spawn_file_actions_adddup2(&actions, video_fd, 0);
    posix_spawn_file_actions_adddup2(&actions, audio_fd, 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Our ends of the pipes do not block, so that a write to an ffmpeg that reads no more can give
// up on a stop.
void stop_blocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// An ffmpeg that ends before its input would end us by SIGPIPE: the write's EPIPE says the
// same, and ffmpeg's own words say why. A handler already there (the verb's) is left as it is.
void ignore_sigpipe_unless_handled() {
    struct sigaction current {};
    sigaction(SIGPIPE, nullptr, &current);
    if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL)
        signal(SIGPIPE, SIG_IGN);
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

}  // namespace

VideoEncoder::~VideoEncoder() {
    abort();
}

bool VideoEncoder::open(const std::filesystem::path& out, int64_t fps_num, int64_t fps_den,
                        int audio_rate, const std::filesystem::path& shown_as, int stream_fd) {
    out_ = shown_as.empty() ? out : shown_as;
    // ffmpeg inherits the stream under a number clear of those it is given below.
    int inherited = stream_fd >= 0 ? fcntl(stream_fd, F_DUPFD, 10) : -1;
    if (stream_fd >= 0 && inherited < 0) {
        error_ = "cannot hand " + out_.string() + " to ffmpeg: " + std::strerror(errno);
        return false;
    }
    int video[2] = {-1, -1}, audio[2] = {-1, -1}, log[2] = {-1, -1};
    if (pipe2(video, O_CLOEXEC) != 0 || pipe2(audio, O_CLOEXEC) != 0 ||
        pipe2(log, O_CLOEXEC) != 0) {
        error_ = std::string("cannot make a pipe to ffmpeg: ") + std::strerror(errno);
        for (int fd : {inherited, video[0], video[1], audio[0], audio[1], log[0], log[1]})
            if (fd >= 0) ::close(fd);
        return false;
    }
    // Room for seconds of sound, so the machine seldom waits on it.
    fcntl(audio[1], F_SETPIPE_SZ, 1 << 20);
    ignore_sigpipe_unless_handled();
    child_pid_ = spawn(ffmpeg_arguments(out, fps_num, fps_den, audio_rate, inherited), video[0],
                       audio[0], log[1]);
    if (inherited >= 0) ::close(inherited);
    ::close(video[0]);
    ::close(audio[0]);
    ::close(log[1]);
    video_fd_ = video[1];
    audio_fd_ = audio[1];
    log_fd_ = log[0];
    stop_blocking(video_fd_);
    stop_blocking(audio_fd_);
    if (child_pid_ < 0) {
        end_streams(true);
        error_ = "cannot run ffmpeg (install Debian's ffmpeg package)";
        return false;
    }
    log_reader_ = std::thread([this] { read_log(); });
    frame_writer_ = std::thread([this] { write_frames(); });
    return true;
}

// Until no one holds the log's other end, or ffmpeg has ended and nothing more comes.
void VideoEncoder::read_log() {
    char buf[512];
    for (;;) {
        pollfd readable{log_fd_, POLLIN, 0};
        int ready = ::poll(&readable, 1, int(kLookAgain.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        if (ready == 0) {
            if (ffmpeg_gone_) break;
            continue;
        }
        ssize_t n = ::read(log_fd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (log_.size() < kMaxLog) log_.append(buf, std::min(size_t(n), kMaxLog - log_.size()));
    }
}

// All of it, unless ffmpeg fails or the encoder gives up while ffmpeg reads nothing.
bool VideoEncoder::write_to_ffmpeg(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        ssize_t done = ::write(fd, bytes, size);
        if (done > 0) {
            bytes += done;
            size -= size_t(done);
            continue;
        }
        if (done < 0 && errno == EINTR) continue;
        if (done < 0 && errno != EAGAIN) return false;
        if (giving_up()) return false;
        pollfd writable{fd, POLLOUT, 0};
        ::poll(&writable, 1, int(kLookAgain.count()));
    }
    return true;
}

void VideoEncoder::write_frames() {
    while (auto canvas = frames_.pop()) {
        if (write_to_ffmpeg(video_fd_, canvas->data(), canvas->size())) continue;
        frames_failed_ = true;
        frames_.close(true);
    }
}

bool VideoEncoder::write_frame(const pc::Frame& frame) {
    scale_to_canvas(frame, kCanvasWidth, kCanvasHeight, canvas_);
    return repeat_frame();
}

bool VideoEncoder::repeat_frame() {
    if (child_pid_ <= 0) return false;
    if (canvas_.empty()) canvas_.assign(size_t(kCanvasWidth) * kCanvasHeight * 3, 0);
    if (frames_failed_ || !frames_.push(canvas_, [this] { return giving_up(); }))
        return fail_from_ffmpeg();
    return true;
}

bool VideoEncoder::write_audio(const std::vector<int16_t>& interleaved) {
    if (child_pid_ <= 0) return false;
    little_endian_bytes(interleaved, sound_bytes_);
    if (!write_to_ffmpeg(audio_fd_, sound_bytes_.data(), sound_bytes_.size()))
        return fail_from_ffmpeg();
    return true;
}

// Ends both streams (the frames queued are written first unless dropped) and waits for
// ffmpeg; the exit status, or -1 when it was not running.
int VideoEncoder::end_streams(bool drop_frames) {
    if (drop_frames) giving_up_ = true;
    frames_.close(drop_frames);
    if (frame_writer_.joinable()) frame_writer_.join();
    for (int* fd : {&video_fd_, &audio_fd_})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    int status = child_pid_ > 0 ? wait_for_ffmpeg() : -1;
    child_pid_ = -1;
    ffmpeg_gone_ = true;
    if (log_reader_.joinable()) log_reader_.join();
    if (log_fd_ >= 0) {
        ::close(log_fd_);
        log_fd_ = -1;
    }
    return status;
}

// Its exit status. On a stop its whole group ends at once; when it ends by itself, whatever it
// left in its group (a wrapper's child) ends with it. Until ffmpeg's own end is collected, no
// other process can take its group's number.
int VideoEncoder::wait_for_ffmpeg() {
    for (;;) {
        siginfo_t info{};
        int rc = waitid(P_PID, id_t(child_pid_), &info, WEXITED | WNOHANG | WNOWAIT);
        if (rc == 0 && info.si_pid != 0) break;
        if (rc < 0 && errno != EINTR) break;
        if (giving_up()) kill(-child_pid_, SIGKILL);
        std::this_thread::sleep_for(kLookAgain);
    }
    kill(-child_pid_, SIGKILL);
    int status = -1;
    while (waitpid(child_pid_, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// ffmpeg stopped taking input or failed: its own words say why. On a stop, it ends at once.
bool VideoEncoder::fail_from_ffmpeg() {
    if (stop_requested()) {
        abort();
        if (error_.empty()) error_ = "stopped before " + out_.string() + " was whole";
        return false;
    }
    end_streams(true);
    if (error_.empty()) {
        std::string said = trimmed(log_);
        error_ = "ffmpeg could not write " + out_.string() +
                 (said.empty() ? std::string(" (it gave no reason)") : ":\n" + said);
    }
    return false;
}

bool VideoEncoder::close() {
    if (child_pid_ <= 0) return false;
    int status = end_streams(false);
    bool exited_well = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (exited_well && !frames_failed_ && !stop_requested()) return true;
    return fail_from_ffmpeg();
}

void VideoEncoder::abort() {
    giving_up_ = true;
    if (child_pid_ > 0) kill(-child_pid_, SIGKILL);
    end_streams(true);
}

}  // namespace app
