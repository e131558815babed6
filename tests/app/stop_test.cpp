// Every way a run can be stopped or fail ends it at once and leaves nothing behind: no output,
// no stand-in, no staged module, no ffmpeg.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/output/png_frame_writer.h"
#include "support/child_command.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using support::wait_until;

const fs::path kModule = fs::path(RETRACE_TEST_DRIVE) / "RETRACE.MOD";
// A stop ends a run within this, whatever it was waiting on.
constexpr auto kStopLimit = 1000ms;
// Enough for a short stretch of the show to get going, on a loaded machine too.
constexpr auto kStartLimit = 30s;
// Room for the program and one thread's stack, not two: the second thread cannot start, and
// std::thread throws.
const std::vector<std::string> kOneThreadsRoom = {"--stack=" + std::to_string(1ull << 30),
                                                  "--as=" + std::to_string(3ull << 29)};
// The address sanitizer reserves its shadow memory at start, far beyond any such limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLimitsLeaveRoomToStart = false;
#elif defined(__has_feature)
constexpr bool kLimitsLeaveRoomToStart = !__has_feature(address_sanitizer);
#else
constexpr bool kLimitsLeaveRoomToStart = true;
#endif

std::string signal_name(int signal) {
    return sigabbrev_np(signal) ? sigabbrev_np(signal) : std::to_string(signal);
}

// The child's exit code (128 + N for a signal that ended it) if it ends within `limit`;
// otherwise nothing, and it is killed so that no test leaves it behind.
std::optional<int> exit_within(pid_t pid, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (ended < 0) return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(5ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return std::nullopt;
}

// Whether the child has ended; it is left to be collected.
bool ended(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

// The processes whose command line names `text`.
std::vector<pid_t> processes_naming(const std::string& text) {
    std::vector<pid_t> found;
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(it->path() / "cmdline", std::ios::binary);
        std::string cmdline((std::istreambuf_iterator<char>(in)), {});
        if (cmdline.find(text) != std::string::npos) found.push_back(pid_t(std::stoi(name)));
    }
    return found;
}

bool alive(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH);
}

// Names in a folder, hidden ones too.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    return names;
}

// Where a program is on the PATH; empty when it is not there.
fs::path program_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    for (size_t at = 0; at <= folders.size();) {
        size_t end = std::min(folders.find(':', at), folders.size());
        fs::path candidate = fs::path(folders.substr(at, end - at)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        at = end + 1;
    }
    return {};
}

// A display server of our own that draws into memory, while this lives.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(const fs::path& log) {
        fs::path server = program_on_path("Xvfb");
        int number[2];
        if (server.empty() || ::pipe(number) != 0) return;
        ::fcntl(number[0], F_SETFD, FD_CLOEXEC);
        // It writes the number of a display it found free to the descriptor given.
        std::vector<std::string> words = {server.string(),
                                          "-displayfd",
                                          std::to_string(number[1]),
                                          "-nolisten",
                                          "tcp",
                                          "-screen",
                                          "0",
                                          "1024x768x24"};
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(number[1]);
        // The number ends with a newline, which may come in a write of its own.
        for (char c = 0; c != '\n';) {
            pollfd readable{number[0], POLLIN, 0};
            if (::poll(&readable, 1, 10000) != 1 || ::read(number[0], &c, 1) != 1) {
                name_.clear();
                break;
            }
            name_ += c == '\n' ? "" : std::string(1, c);
        }
        if (!name_.empty()) name_ = ":" + name_;
        ::close(number[0]);
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when there is none.
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

// A folder of the test's own: the outputs go to out/, temporary files to tmp/, and a stand-in
// ffmpeg, when one is wanted, to bin/.
class Stop : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("retrace_stop_test_" + std::to_string(getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(out());
        fs::create_directories(dir_ / "tmp");
        fs::create_directories(dir_ / "bin");
    }
    void TearDown() override {
        if (pid_t pid = ffmpeg_pid(); alive(pid)) ::kill(pid, SIGKILL);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Each case of a test starts from empty out/ and tmp/ and no ffmpeg.
    void start_case() {
        for (const fs::path& folder : {out(), dir_ / "tmp"}) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        fs::remove(ffmpeg_pid_file());
    }

    fs::path out() const { return dir_ / "out"; }
    fs::path out(const std::string& name) const { return out() / name; }
    fs::path ffmpeg_pid_file() const { return dir_ / "ffmpeg.pid"; }

    // An ffmpeg first on the child's PATH: a script that notes its pid, then runs `body`.
    void stand_in_ffmpeg(const std::string& body) {
        fs::path script = dir_ / "bin" / "ffmpeg";
        std::ofstream(script) << "#!/bin/sh\necho $$ > " << ffmpeg_pid_file().string() << "\n"
                              << body << "\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    pid_t ffmpeg_pid() const {
        std::ifstream in(ffmpeg_pid_file());
        pid_t pid = -1;
        in >> pid;
        return pid;
    }

    // Starts the command with its temporary files in the test's folder, the stand-in ffmpeg
    // first on its PATH and `env` set for it, under the limits given as prlimit's options, and
    // through `runner` (a script that runs it) when given; its standard error to `said()`.
    pid_t start(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                const std::vector<std::string>& limits = {},
                const std::vector<std::string>& runner = {}) const {
        std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
        std::vector<std::string> prefix = {"env", "PATH=" + (dir_ / "bin").string() + ":" + path};
        prefix.insert(prefix.end(), env.begin(), env.end());
        if (!limits.empty()) prefix.push_back("prlimit");
        prefix.insert(prefix.end(), limits.begin(), limits.end());
        prefix.insert(prefix.end(), runner.begin(), runner.end());
        return support::start_command(args, {dir_ / "tmp", said_file(), prefix});
    }
    fs::path said_file() const { return dir_ / "said"; }
    std::string said() const {
        std::vector<uint8_t> bytes = support::file_bytes(said_file());
        return std::string(bytes.begin(), bytes.end());
    }

    std::vector<std::string> render(std::vector<std::string> outputs) const {
        std::vector<std::string> args = {"render", "--module", kModule.string()};
        args.insert(args.end(), outputs.begin(), outputs.end());
        return args;
    }

    // The stand-in a run writes the file `name` through, once it holds `bytes`.
    bool stand_in_holds(const std::string& name, uintmax_t bytes) const {
        for (const std::string& file : names_in(out()))
            if (file.rfind("." + name + ".", 0) == 0) {
                std::error_code ec;
                uintmax_t size = fs::file_size(out(file), ec);
                if (!ec && size >= bytes) return true;
            }
        return false;
    }

    // Nothing of the run is left: no output or stand-in, no staged module, no process of it.
    void expect_nothing_left() const {
        EXPECT_EQ(names_in(out()), std::vector<std::string>{});
        EXPECT_EQ(names_in(dir_ / "tmp"), std::vector<std::string>{});
        EXPECT_EQ(processes_naming(dir_.string()), std::vector<pid_t>{});
        EXPECT_FALSE(alive(ffmpeg_pid())) << "ffmpeg " << ffmpeg_pid();
    }

    fs::path dir_;
};

TEST_F(Stop, EveryStopSignalEndsARenderAtOnceAndLeavesNothing) {
    struct Case {
        int signal;
        int exit_code;
    };
    for (Case c : {Case{SIGINT, 130}, Case{SIGTERM, 143}, Case{SIGHUP, 129}, Case{SIGQUIT, 131}}) {
        SCOPED_TRACE(signal_name(c.signal));
        start_case();
        pid_t pid = start(
            render({"--out", out("x.mkv"), "--wav", out("x.wav"), "--frames", out("frames")}));
        ASSERT_GT(pid, 0);
        // The show is running: sound is coming out.
        bool running = wait_until([&] { return stand_in_holds("x.wav", 256 << 10); }, kStartLimit);
        ::kill(pid, c.signal);
        EXPECT_TRUE(running);
        EXPECT_EQ(exit_within(pid, kStopLimit), c.exit_code);
        expect_nothing_left();
    }
}

TEST_F(Stop, AnFfmpegThatReadsNothingEndsWithTheRender) {
    stand_in_ffmpeg("exec sleep 1000");
    for (auto [signal, exit_code] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        SCOPED_TRACE(signal_name(signal));
        start_case();
        pid_t pid = start(render({"--out", out("x.mp4")}));
        ASSERT_GT(pid, 0);
        bool started = wait_until([&] { return alive(ffmpeg_pid()); }, kStartLimit);
        // Long enough for the frames to fill the pipe and the queue: the render waits on ffmpeg.
        std::this_thread::sleep_for(500ms);
        ::kill(pid, signal);
        EXPECT_TRUE(started);
        EXPECT_EQ(exit_within(pid, kStopLimit), exit_code);
        expect_nothing_left();
    }
}

TEST_F(Stop, ASignalWhileTheVideoIsFinishedEndsTheRunAndKeepsNothing) {
    // An ffmpeg that takes both streams to their end, then takes its time to finish the file.
    fs::path ended = dir_ / "inputs.ended";
    stand_in_ffmpeg("cat <&3 >/dev/null &\ncat >/dev/null\nwait\ntouch " + ended.string() +
                    "\nexec sleep 1000");
    for (auto [signal, exit_code] : {std::pair{SIGINT, 130}, std::pair{SIGHUP, 129}}) {
        SCOPED_TRACE(signal_name(signal));
        start_case();
        fs::remove(ended);
        pid_t pid =
            start(render({"--to", "main:70", "--out", out("x.mkv"), "--wav", out("x.wav")}));
        ASSERT_GT(pid, 0);
        bool finishing = wait_until([&] { return fs::exists(ended); }, kStartLimit);
        ::kill(pid, signal);
        EXPECT_TRUE(finishing);
        EXPECT_EQ(exit_within(pid, kStopLimit), exit_code);
        expect_nothing_left();
    }
}

TEST_F(Stop, AnExceptionInAVerbIsReportedInOneLineAndLeavesNothing) {
    // The second thread of a writer cannot start.
    if (program_on_path("prlimit").empty()) GTEST_SKIP() << "no prlimit to set the limits";
    if (!kLimitsLeaveRoomToStart) GTEST_SKIP() << "the address sanitizer needs more room to start";
    stand_in_ffmpeg("exec sleep 1000");

    struct Case {
        const char* what;
        std::vector<std::string> outputs;
    };
    for (const Case& c : {Case{"frames", {"--frames", out("frames"), "--wav", out("x.wav")}},
                          Case{"video", {"--out", out("x.mkv"), "--wav", out("x.wav")}}}) {
        SCOPED_TRACE(c.what);
        if (c.outputs[0] == "--frames" && PngFrameWriter::default_workers() < 2) {
            std::cout << "one frame writer here: its thread starts\n";
            continue;
        }
        start_case();
        std::vector<std::string> args = render(c.outputs);
        args.insert(args.begin() + 1, {"--to", "main:70"});
        pid_t pid = start(args, {}, kOneThreadsRoom);
        ASSERT_GT(pid, 0);
        EXPECT_EQ(exit_within(pid, kStartLimit), 1);
        std::string text = said();
        EXPECT_EQ(text.rfind("retrace: internal error: ", 0), 0u) << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
        expect_nothing_left();
    }
}

TEST_F(Stop, AStopEndsARenderWhoseStreamsReaderReadsNoMore) {
    for (const char* option : {"--wav", "--out"}) {
        SCOPED_TRACE(option);
        start_case();
        fs::path fifo = out(std::string(option) == "--wav" ? "stream.wav" : "stream.mkv");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // The reader is there before the render opens the stream.
        int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        pid_t pid = start(render({option, fifo.string()}));
        ASSERT_GT(pid, 0);
        // It reads a little, then no more, until the stream is full.
        char some[1000];
        pollfd readable{reader, POLLIN, 0};
        bool read_some = ::poll(&readable, 1, 30000) == 1 && ::read(reader, some, sizeof some) > 0;
        // Full: the pipe holds much and takes no more (its pages need not all be whole).
        int room = ::fcntl(reader, F_GETPIPE_SZ), held = 0, steady = 0;
        bool full = wait_until(
            [&] {
                int now = 0;
                ::ioctl(reader, FIONREAD, &now);
                steady = now == held ? steady + 1 : 0;
                held = now;
                return held >= room / 2 && steady >= 20;
            },
            kStartLimit);
        ::kill(pid, SIGINT);
        EXPECT_TRUE(read_some);
        EXPECT_TRUE(full);
        EXPECT_EQ(exit_within(pid, kStopLimit), 130);
        ::close(reader);
        // The stream stays what it was; nothing else is left.
        EXPECT_TRUE(fs::is_fifo(fifo));
        fs::remove(fifo);
        expect_nothing_left();
    }
}

TEST_F(Stop, TheScriptsSignalReachesTheRenderItStarted) {
    fs::path run_child = fs::path(RETRACE_SOURCE_DIR) / "scripts" / "run_child.sh";
    for (auto [signal, exit_code] : {std::pair{SIGTERM, 143}, std::pair{SIGINT, 130}}) {
        SCOPED_TRACE(signal_name(signal));
        start_case();
        // As run.sh renders when there is no display.
        pid_t pid = start({"render", "--module", kModule.string(), "--wav", out("x.wav")}, {}, {},
                          {"bash", "-c",
                           "set -euo pipefail; source \"$1\"; shift; run_child \"$@\"; exit "
                           "\"$status\"",
                           "run.sh", run_child.string()});
        ASSERT_GT(pid, 0);
        bool running = wait_until([&] { return stand_in_holds("x.wav", 256 << 10); }, kStartLimit);
        ::kill(pid, signal);
        EXPECT_TRUE(running);
        EXPECT_EQ(exit_within(pid, kStopLimit), exit_code);
        // Nothing goes on writing once the script has ended.
        std::this_thread::sleep_for(200ms);
        expect_nothing_left();
    }
}

TEST_F(Stop, PlayEndsCleanlyOnASignalAndOnAnException) {
    VirtualDisplay display(dir_ / "display.log");
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to show a window on";
    std::vector<std::string> on_display = {"DISPLAY=" + display.name(),
                                           "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11",
                                           "SDL_AUDIODRIVER=dummy", support::without_leak_check()};
    std::vector<std::string> play = {"play", "--module", kModule.string()};

    for (auto [signal, exit_code] : {std::pair{SIGHUP, 129}, std::pair{SIGTERM, 143}}) {
        SCOPED_TRACE(signal_name(signal));
        start_case();
        pid_t pid = start(play, on_display);
        ASSERT_GT(pid, 0);
        // The module is staged: the window and the show come next.
        bool started =
            wait_until([&] { return !fs::is_empty(dir_ / "tmp") || ended(pid); }, kStartLimit);
        std::this_thread::sleep_for(500ms);
        ::kill(pid, signal);
        EXPECT_TRUE(started);
        EXPECT_EQ(exit_within(pid, kStopLimit), exit_code) << said();
        expect_nothing_left();
    }

    // No room for the machine's thread: the exception unwinds play, which closes the window.
    start_case();
    if (program_on_path("prlimit").empty()) GTEST_SKIP() << "no prlimit to set the limits";
    if (!kLimitsLeaveRoomToStart) GTEST_SKIP() << "the address sanitizer needs more room to start";
    pid_t pid = start(play, on_display, kOneThreadsRoom);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(exit_within(pid, kStartLimit), 1);
    std::string text = said();
    size_t last_line = text.rfind('\n', text.size() - 2) + 1;
    EXPECT_EQ(text.find("retrace: internal error: ", last_line), last_line) << text;
    expect_nothing_left();
}

}  // namespace
}  // namespace app
