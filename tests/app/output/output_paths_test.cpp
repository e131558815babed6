/*
 * Runs the built command as a child process and judges it by its exit code, by what it says and by
 * what it leaves on disk. Tests build their words with render_args or shot_args, start them
 * through the OutputPaths fixture, and compare a snapshot of the work folder from before with one
 * from after, so that a changed, lost or extra entry shows up. FifoReader and SocketReader take
 * the far end of outputs that cannot seek and have to exist before the command starts. Where the
 * machine lacks a tool or a privilege, the test that needs it is skipped.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/child_command.h"
#include "support/png_file.h"

// The outputs of the built command on a real file system: links, devices, FIFOs, two outputs
// on one file, folders the user cannot write, long names and frames folders.
namespace app {
namespace {

namespace fs = std::filesystem;
using support::file_bytes;

const std::string kModule = (fs::path(RETRACE_TEST_DRIVE) / "RETRACE.MOD").string();
// What an output holds before the command runs; finding these bytes again afterwards shows that
// the file was left alone.
const std::vector<uint8_t> kOld = {'o', 'l', 'd'};
// The first four of the eight bytes that open a PNG. The hex escape ends at the P, which is no hex
// digit.
const std::string kPngMagic = "\x89PNG";

// An empty `to` leaves out --to altogether, for tests that need a render still under way when it
// is interrupted. The default keeps the others short.
std::vector<std::string> render_args(std::vector<std::string> outputs,
                                     const std::string& to = "main:70") {
    std::vector<std::string> args = {"render", "--sound", "lpt", "--module", kModule};
    if (!to.empty()) args.insert(args.end(), {"--to", to});
    args.insert(args.end(), outputs.begin(), outputs.end());
    return args;
}

std::vector<std::string> shot_args(const fs::path& out) {
    return {"shot", "--sound", "lpt",   "--module",  kModule,
            "--at", "main:20", "--out", out.string()};
}

// The stream is a temporary, so it is flushed and closed before the function returns and a command
// started next finds the bytes in the file. An existing file is cut to nothing first.
void write_bytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The length is checked first because this form of std::equal reads as many bytes as `start` has.
// The cast matters where char is signed: there 0x89 is -119 and would not equal the byte 137.
bool begins_with(const std::vector<uint8_t>& bytes, const std::string& start) {
    return bytes.size() >= start.size() &&
           std::equal(start.begin(), start.end(), bytes.begin(),
                      [](char a, uint8_t b) { return uint8_t(a) == b; });
}

// Least significant byte first: 44 AC 00 00 in hex gives 0xAC44, which is 44100. The caller makes
// sure that four bytes follow `at`. Each byte is widened before its shift, so that a top byte of
// 0x80 or more does not overflow an int.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

using support::frame_name;

// A file's bytes as a failure can show them: short ones as they are, others by size and hash.
std::string contents(const std::vector<uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    // "old" is kept as text, while a long file becomes its length and a hash. The hash is good
    // only for comparing within one run of the tests, since std::hash may differ between runs.
    if (text.size() <= 16) return text;
    return std::to_string(text.size()) + " bytes #" +
           std::to_string(std::hash<std::string>{}(text));
}

// Everything under a folder, links and special files by what they are and files by their bytes.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    // Keys are paths relative to the folder, such as "sub/target.wav". A listing error ends the
    // walk without throwing, so a folder that does not exist gives an empty map.
    std::map<std::string, std::string> seen;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().lexically_relative(folder).string();
        // Asks about the entry itself and not what it leads to; otherwise a link would be recorded
        // as its target. The iterator does not enter linked folders either, so a link to "."
        // causes no endless walk.
        fs::file_status st = it->symlink_status();
        if (fs::is_symlink(st)) {
            seen[name] = "link to " + fs::read_symlink(it->path()).string();
        } else if (fs::is_regular_file(st)) {
            seen[name] = contents(file_bytes(it->path()));
        } else {
            // Devices, FIFOs and sockets are recorded without being opened, since opening a FIFO
            // could block the test.
            seen[name] = fs::is_directory(st) ? "folder" : "special";
        }
    }
    return seen;
}

// Reads a FIFO to its end on a thread of its own, as a program at the other end would.
class FifoReader {
  public:
    explicit FifoReader(fs::path fifo) : fifo_(std::move(fifo)) {
        // Opening a FIFO for reading blocks until a writer opens it, so it has to happen off the
        // test's thread, which goes on to start that writer.
        thread_ = std::thread([this] {
            int fd = ::open(fifo_.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) return;
            uint8_t buf[65536];
            // A read of 0 means that the last writer has closed its end. The loop therefore stops
            // at the first such close, and bytes from a second opening would not be collected.
            for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
                bytes_.insert(bytes_.end(), buf, buf + n);
            ::close(fd);
        });
    }
    // Covers a test that leaves early on a failed assertion: destroying a std::thread that is
    // still joinable would end the whole program.
    ~FifoReader() { finish(); }

    // What came, once the writer has gone; a reader still waiting for one is let go.
    const std::vector<uint8_t>& finish() {
        // After the first call the thread is no longer joinable, so a second call just returns the
        // bytes. They are read only after the join, which is why they need no lock.
        if (thread_.joinable()) {
            // Opening and closing the write end gives a waiting reader its end of file. With
            // O_NONBLOCK the open fails at once when nobody is reading, where a plain open would
            // wait.
            int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
            thread_.join();
        }
        return bytes_;
    }

  private:
    fs::path fifo_;
    std::vector<uint8_t> bytes_;
    std::thread thread_;
};

// A folder of this test's own, removed with everything in it when the test ends: the outputs go
// in `work_`, the command's temporary files and what it says beside it.
class OutputPaths : public testing::Test {
  protected:
    void SetUp() override {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // The names of parameterized tests contain a slash, which would otherwise split the
        // folder's name into two levels.
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ = fs::temp_directory_path() /
               ("retrace_output_paths_test_" + std::to_string(getpid()) + "_" + name);
        // A process with the same number may have left such a folder behind after a crash.
        fs::remove_all(dir_);
        work_ = dir_ / "work";
        fs::create_directories(work_);
        fs::create_directories(dir_ / "tmp");
        // Open to every user, for the runs as another.
        fs::permissions(dir_, fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
        // A command run as another user still has to put its temporary files here.
        fs::permissions(dir_ / "tmp", fs::perms::all);
    }
    void TearDown() override {
        std::error_code ec;
        // An ordinary user cannot delete files from a folder without write permission, so it is
        // given back first. In tests that have no such folder the call fails, and the error code
        // takes that in silence.
        fs::permissions(work_ / "locked", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    // `prefix` holds words that go in front of the command, as the setpriv call that changes the
    // user does. Tests that redirect the standard output take this value and set `output_to` on
    // it.
    support::CommandStart how(std::vector<std::string> prefix = {}) const {
        return {dir_ / "tmp", dir_ / "said.txt", std::move(prefix)};
    }
    support::CommandRun run(const std::vector<std::string>& args,
                            std::vector<std::string> prefix = {}) const {
        return support::run_command(args, how(std::move(prefix)));
    }

    // Starts the command, sends SIGINT once `running` says it is under way, and gives its exit.
    int interrupt(const std::vector<std::string>& args, const std::function<bool()>& running) {
        // The child runs beside the test, so that `running` can watch the file system while it
        // works. If the sign does not come within five seconds the failure is recorded, but the
        // signal is still sent and the child waited for, so none is left running.
        pid_t pid = support::start_command(args, how());
        EXPECT_GT(pid, 0);
        EXPECT_TRUE(support::wait_until(running, std::chrono::seconds(5)));
        ::kill(pid, SIGINT);
        // Callers expect 130, the usual number for an end by SIGINT: 128 + 2.
        return support::wait_for_exit(pid);
    }

    // Since the temporary folder and the captured text lie outside `work_`, a snapshot of `work_`
    // does not include them.
    fs::path dir_, work_;
};

// A path through links: the links stay, the file they lead to gets the new output.
struct LinkCase {
    // Also becomes the last part of the test's name, so it must keep to letters, digits and
    // underscores.
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // made in order: name, points to
    std::string output;                                      // named on the command line
    std::string target;                                      // where it lands
    bool target_there;                                       // holds an old file before
};

// Found by GoogleTest through the argument's type, so that a failure shows the case's name and not
// a dump of its bytes.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkedOutputs : public OutputPaths, public testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedOutputs, TheLinkStaysAndItsTargetGetsTheNewFile) {
    const LinkCase& c = GetParam();
    fs::create_directories(work_ / "sub");
    for (const auto& [name, to] : c.links) {
        std::string points_to = to;
        // The table is built before any test folder exists, so a leading slash stands for `work_`:
        // "/sub/new.wav" becomes an absolute path to sub/new.wav inside it.
        if (points_to.rfind("/", 0) == 0) points_to = (work_ / points_to.substr(1)).string();
        // The text is stored as given and need not lead to anything yet. A relative one counts
        // from the link's own folder, so "../target.png" in sub leads to target.png in `work_`.
        fs::create_symlink(points_to, work_ / name);
    }
    // Without an old file the link dangles, and the command has to create the file at its far end.
    if (c.target_there) write_bytes(work_ / c.target, kOld);
    std::map<std::string, std::string> before = snapshot(work_);
    fs::path out = work_ / c.output;
    // The extension picks both the command line and the bytes the result must begin with: PNG,
    // RIFF, or the EBML mark that opens a Matroska file.
    std::string ext = out.extension().string();

    support::CommandRun r = run(ext == ".png"   ? shot_args(out)
                                : ext == ".wav" ? render_args({"--wav", out})
                                                : render_args({"--out", out}));
    ASSERT_EQ(r.exit_code, 0) << r.said;
    std::vector<uint8_t> written = file_bytes(work_ / c.target);
    EXPECT_TRUE(begins_with(written, ext == ".png"   ? kPngMagic
                                     : ext == ".wav" ? std::string("RIFF")
                                                     : std::string("\x1A\x45\xDF\xA3")));
    std::map<std::string, std::string> after = snapshot(work_);
    before[c.target] = contents(written);
    EXPECT_EQ(after, before);  // every link as it was, nothing else left
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedOutputs,
    testing::Values(
        LinkCase{"shot", {{"link.png", "target.png"}}, "link.png", "target.png", true},
        LinkCase{"wav", {{"link.wav", "target.wav"}}, "link.wav", "target.wav", true},
        LinkCase{"video", {{"link.mkv", "target.mkv"}}, "link.mkv", "target.mkv", true},
        LinkCase{
            "up_a_folder", {{"sub/link.png", "../target.png"}}, "sub/link.png", "target.png", true},
        LinkCase{"chain",
                 {{"hop.wav", "sub/target.wav"}, {"link.wav", "hop.wav"}},
                 "link.wav",
                 "sub/target.wav",
                 true},
        LinkCase{"absolute_to_a_new_name",
                 {{"link.wav", "/sub/new.wav"}},
                 "link.wav",
                 "sub/new.wav",
                 false},
        LinkCase{"through_a_linked_folder", {{"alias", "sub"}}, "alias/x.png", "sub/x.png", true}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// Makes a character device like the machine's; false where this test cannot.
bool make_device(const fs::path& path, unsigned major_number, unsigned minor_number) {
    // Needs the superuser on Linux. A node that was made but cannot be opened stays in place until
    // the fixture removes the folder.
    if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(major_number, minor_number)) != 0)
        return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);  // not on a folder mounted nodev
    if (fd >= 0) ::close(fd);
    return fd >= 0;
}

TEST_F(OutputPaths, ADeviceIsWrittenInPlaceAndNeverRemoved) {
    if (geteuid() != 0) GTEST_SKIP() << "devices are made with mknod by the superuser";
    // On Linux the character device 1:7 is /dev/full, where writes fail for lack of space, and 1:3
    // is /dev/null, which accepts them and drops the bytes.
    if (!make_device(work_ / "full.png", 1, 7) || !make_device(work_ / "full.wav", 1, 7) ||
        !make_device(work_ / "null.wav", 1, 3) || !make_device(work_ / "null.mkv", 1, 3))
        GTEST_SKIP() << "cannot make a usable device node in " << work_;
    fs::create_symlink("full.png", work_ / "link.png");
    fs::create_symlink("full.wav", work_ / "link.wav");
    const std::map<std::string, std::string> before = snapshot(work_);
    struct Case {
        std::vector<std::string> args;
        // The path the message must give: the one on the command line, so a link is named by
        // itself and not by the device behind it. It is looked at only when the exit code is not
        // 0.
        std::string named;
        int exit_code;
    };
    const std::string full = "No space left on device";
    for (const Case& c :
         {Case{shot_args(work_ / "full.png"), "full.png", 1},
          Case{shot_args(work_ / "link.png"), "link.png", 1},
          Case{render_args({"--wav", work_ / "full.wav"}), "full.wav", 1},
          Case{render_args({"--wav", work_ / "link.wav"}), "link.wav", 1},
          Case{render_args({"--wav", work_ / "null.wav"}), "null.wav", 0},
          Case{render_args({"--out", work_ / "null.mkv", "--wav", work_ / "x.wav"}), "", 0}}) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        // The last case writes an ordinary file as well. It is removed before a run and dropped
        // from the snapshot after it, so `before` fits every case.
        fs::remove(work_ / "x.wav");
        support::CommandRun r = run(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.said;
        if (c.exit_code != 0) {
            EXPECT_NE(r.said.find("cannot write " + (work_ / c.named).string() + ": " + full),
                      std::string::npos)
                << r.said;
        }
        std::map<std::string, std::string> after = snapshot(work_);
        after.erase("x.wav");
        EXPECT_EQ(after, before);
        for (const char* name : {"full.png", "full.wav", "null.wav", "null.mkv"}) {
            // The snapshot calls any special file "special". This tells a character device from
            // the rest, and lstat makes sure that the name itself is the device and not a link to
            // one.
            struct stat st {};
            ASSERT_EQ(::lstat((work_ / name).c_str(), &st), 0) << name;
            EXPECT_TRUE(S_ISCHR(st.st_mode)) << name;
            EXPECT_EQ(major(st.st_rdev), 1u) << name;
        }
    }
}

// The header a WAV gets where it cannot go back to set the sizes.
void expect_streaming_header(const std::vector<uint8_t>& wav) {
    // An ASSERT in a helper leaves the helper, not the test that called it.
    ASSERT_GE(wav.size(), 44u);
    EXPECT_TRUE(begins_with(wav, "RIFF"));
    // The RIFF size sits at offset 4 and the data size at offset 40. Both carry the largest 32-bit
    // value because the length is not known when the header goes out.
    EXPECT_EQ(le32(wav, 4), 0xFFFFFFFFu);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(le32(wav, 40), 0xFFFFFFFFu);
}

// A WAV streamed where it could not seek: the streaming header, then the samples of the same
// render into a file.
void expect_streamed_wav(const std::vector<uint8_t>& streamed, const std::vector<uint8_t>& file) {
    expect_streaming_header(streamed);
    ASSERT_GT(file.size(), 44u);
    // With both ends given, std::equal compares lengths too, so a stream that stops early fails
    // even if all its samples match.
    EXPECT_TRUE(std::equal(streamed.begin() + 44, streamed.end(), file.begin() + 44, file.end()))
        << "the samples differ from those of the same render into a file";
}

TEST_F(OutputPaths, AFifoIsOpenedOnceAndGetsTheWholeStream) {
    fs::path fifo_wav = work_ / "fifo.wav", fifo_png = work_ / "fifo.png";
    ASSERT_EQ(::mkfifo(fifo_wav.c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(fifo_png.c_str(), 0644), 0);

    // The same render into an ordinary file gives the samples to compare with. It goes beside
    // `work_`, away from the FIFOs.
    support::CommandRun to_file = run(render_args({"--wav", dir_ / "file.wav"}));
    ASSERT_EQ(to_file.exit_code, 0) << to_file.said;
    std::vector<uint8_t> file_wav = file_bytes(dir_ / "file.wav");
    // The reader has to be there first, or a command that opens the FIFO for writing would wait
    // for one. As it stops when the writer first closes, a command that opened the FIFO twice
    // would not deliver the whole stream to it.
    FifoReader wav_reader(fifo_wav);
    support::CommandRun r = run(render_args({"--wav", fifo_wav}));
    EXPECT_EQ(r.exit_code, 0) << r.said;
    expect_streamed_wav(wav_reader.finish(), file_wav);

    ASSERT_EQ(run(shot_args(dir_ / "file.png")).exit_code, 0);
    FifoReader png_reader(fifo_png);
    r = run(shot_args(fifo_png));
    EXPECT_EQ(r.exit_code, 0) << r.said;
    // Unlike a WAV, whose two size fields differ in a stream, the PNG has to match the file byte
    // for byte.
    EXPECT_EQ(png_reader.finish(), file_bytes(dir_ / "file.png"));

    // Putting a finished file in place by renaming would have turned the FIFO into an ordinary
    // file.
    for (const fs::path& fifo : {fifo_wav, fifo_png})
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo))) << fifo;
}

TEST_F(OutputPaths, AVideoIntoAFifoIsAStreamAReaderCanPlay) {
    // The shell's "command -v" prints nothing for a program it cannot find.
    if (support::output_of("command -v ffprobe").empty()) GTEST_SKIP() << "no ffprobe";
    for (const char* name : {"fifo.mkv", "fifo.mp4"}) {
        SCOPED_TRACE(name);
        fs::path fifo = work_ / name;
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        FifoReader reader(fifo);
        support::CommandRun r = run(render_args({"--out", fifo}));
        EXPECT_EQ(r.exit_code, 0) << r.said;
        // The stream is saved under its own extension, in an ordinary file that ffprobe can open
        // after the run.
        fs::path got = dir_ / (std::string("got") + fifo.extension().string());
        write_bytes(got, reader.finish());
        std::string probe =
            support::output_of("ffprobe -v error -show_entries stream=codec_type -of csv=p=0 " +
                               got.string() + " 2>&1");
        // One line for each stream, in order. Error output is joined to it, so a complaint from
        // ffprobe makes the texts differ as well.
        EXPECT_EQ(probe, "video\naudio\n");
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    }
}

// Listens on a socket of the file system and reads the first connection to its end.
class SocketReader {
  public:
    explicit SocketReader(const fs::path& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address has a fixed array for the path, which also needs room for the closing zero.
        // With a longer path the object stays unconnected and listening() tells the test to skip.
        if (path.native().size() >= sizeof address.sun_path) return;
        std::memcpy(address.sun_path, path.c_str(), path.native().size());
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Binding creates the socket's file. Both steps are done before the constructor returns,
        // so the command can connect at once, even if the thread has not reached accept yet.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 1) != 0)
            return;
        listening_ = true;
        thread_ = std::thread([this] {
            int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) return;
            uint8_t buf[65536];
            for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
                bytes_.insert(bytes_.end(), buf, buf + n);
            ::close(fd);
        });
    }
    // The thread is joined before the listener is closed, so the descriptor does not vanish while
    // accept may still be using it.
    ~SocketReader() {
        finish();
        if (listener_ >= 0) ::close(listener_);
    }
    bool listening() const { return listening_; }

    // What came; a reader still waiting for a connection is let go.
    const std::vector<uint8_t>& finish() {
        // On Linux, shutting down a listening socket makes a blocked accept return with an error,
        // which ends the thread. A connection already accepted has its own descriptor and is still
        // read to its end.
        if (thread_.joinable()) {
            ::shutdown(listener_, SHUT_RDWR);
            thread_.join();
        }
        return bytes_;
    }

  private:
    // Stays -1 when the path is too long, which tells the destructor that there is nothing to
    // close.
    int listener_ = -1;
    bool listening_ = false;
    std::vector<uint8_t> bytes_;
    std::thread thread_;
};

TEST_F(OutputPaths, ASocketIsConnectedToAndGetsTheWholeStream) {
    support::CommandRun to_file = run(render_args({"--wav", dir_ / "file.wav"}));
    ASSERT_EQ(to_file.exit_code, 0) << to_file.said;
    fs::path socket = work_ / "s.wav";
    SocketReader reader(socket);
    if (!reader.listening()) GTEST_SKIP() << "cannot listen on " << socket;
    support::CommandRun r = run(render_args({"--wav", socket}));
    EXPECT_EQ(r.exit_code, 0) << r.said;
    expect_streamed_wav(reader.finish(), file_bytes(dir_ / "file.wav"));
    // The socket must still be what the name refers to; a file put in its place would show here.
    EXPECT_TRUE(fs::is_socket(fs::symlink_status(socket)));
}

// The standard output named by its link, as /dev/stdout leads to (named by the link in /proc,
// which a fault could not replace): a file gets the whole WAV, a FIFO the stream.
TEST_F(OutputPaths, TheStandardOutputIsWrittenWhereverItLeads) {
    support::CommandRun to_file = run(render_args({"--wav", dir_ / "file.wav"}));
    ASSERT_EQ(to_file.exit_code, 0) << to_file.said;
    const std::vector<uint8_t> file_wav = file_bytes(dir_ / "file.wav");
    const std::vector<std::string> args = render_args({"--wav", "/proc/self/fd/1"});

    // The child's standard output goes to this file. /proc/self is then the command's own entry,
    // so descriptor 1 there leads to show.wav.
    support::CommandStart into_file = how();
    into_file.output_to = work_ / "show.wav";
    support::CommandRun r = support::run_command(args, into_file);
    EXPECT_EQ(r.exit_code, 0) << r.said;
    // An ordinary file allows going back to set the sizes, so here the header has to match as well
    // as the samples.
    EXPECT_EQ(file_bytes(work_ / "show.wav"), file_wav);

    fs::path fifo = work_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    FifoReader reader(fifo);
    support::CommandStart into_fifo = how();
    into_fifo.output_to = fifo;
    r = support::run_command(args, into_fifo);
    EXPECT_EQ(r.exit_code, 0) << r.said;
    expect_streamed_wav(reader.finish(), file_wav);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    // show.wav and the FIFO, with no temporary file left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(work_), fs::directory_iterator()), 2);
}

TEST_F(OutputPaths, TwoOutputsOnOneFileAreRefusedBeforeAnythingIsWritten) {
    write_bytes(work_ / "there.wav", kOld);
    // Two names for one file that no comparison of paths could match; the file itself has to be
    // looked at.
    fs::create_hard_link(work_ / "there.wav", work_ / "hard.mkv");
    // The opposite case: new.mkv does not exist yet, so there is no file to compare and the link
    // has to be followed by name.
    fs::create_symlink("new.mkv", work_ / "to_new.wav");
    fs::create_symlink("there.wav", work_ / "to_there.mkv");
    fs::create_symlink(".", work_ / "here");
    fs::create_directory(work_ / "frames");
    const std::map<std::string, std::string> before = snapshot(work_);
    struct Case {
        std::string first_option, first, second_option, second;
    };
    // The other rows reach one file through a dot, a link to an existing file or a linked folder.
    // In the last, the WAV has the name of a picture that the frames folder would receive.
    for (const Case& c : {Case{"--out", "same.mkv", "--wav", "same.mkv"},
                          Case{"--out", "same.mkv", "--wav", "./same.mkv"},
                          Case{"--out", "new.mkv", "--wav", "to_new.wav"},
                          Case{"--out", "to_there.mkv", "--wav", "there.wav"},
                          Case{"--out", "hard.mkv", "--wav", "there.wav"},
                          Case{"--out", "x.mkv", "--wav", "here/x.mkv"},
                          Case{"--wav", "frames/frame000001.png", "--frames", "frames"}}) {
        fs::path first = work_ / c.first, second = work_ / c.second;
        SCOPED_TRACE(first.string() + " " + second.string());
        support::CommandRun r = run(render_args({c.first_option, first, c.second_option, second}));
        // The same exit code as for bad arguments, and the message must name both options with
        // their paths as they were typed.
        EXPECT_EQ(r.exit_code, 2) << r.said;
        EXPECT_NE(r.said.find(c.first_option + " " + first.string()), std::string::npos) << r.said;
        EXPECT_NE(r.said.find(c.second_option + " " + second.string()), std::string::npos)
            << r.said;
        EXPECT_EQ(snapshot(work_), before);
        EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
    }
}

TEST_F(OutputPaths, WhereNoStandInCanBeMadeTheUserIsToldBeforeTheShow) {
    // The superuser writes anywhere: it runs the command as another user.
    const bool as_root = geteuid() == 0;
    std::vector<std::string> user;
    // Dropping the supplementary groups matters too: one kept from the superuser could still grant
    // access to the files.
    if (as_root) user = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    support::CommandStart quiet = how(user);
    quiet.output_to = "/dev/null";
    // A trial run: setpriv may be missing, or the built command may lie in a folder that the other
    // user cannot enter. Its help text goes to /dev/null.
    if (support::run_command({"--help"}, quiet).exit_code != 0)
        GTEST_SKIP() << "the command cannot be run as user 65534 from here";
    // A folder the user cannot write holding files the user can, and one the other way round.
    fs::path locked = work_ / "locked", open = work_ / "open";
    fs::create_directories(locked);
    fs::create_directories(open);
    fs::permissions(open, fs::perms::all);
    for (const char* name : {"x.wav", "x.mkv", "x.png", "frame000000.png"}) {
        write_bytes(locked / name, kOld);
        // Leaves read and write for all, so a refusal cannot come from the file itself.
        fs::permissions(locked / name, fs::perms::all & ~fs::perms::owner_exec &
                                           ~fs::perms::group_exec & ~fs::perms::others_exec);
    }
    fs::permissions(locked, fs::perms::all & ~fs::perms::owner_write & ~fs::perms::group_write &
                                ~fs::perms::others_write);
    write_bytes(open / "read_only.wav", kOld);
    fs::permissions(open / "read_only.wav",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // A sticky folder, as /tmp is, holding another user's files that anyone may write (the
    // superuser's, so only where it runs the command as another).
    fs::path sticky = work_ / "sticky";
    fs::create_directories(sticky);
    fs::permissions(sticky, fs::perms::all | fs::perms::sticky_bit);
    for (const char* name : {"x.wav", "x.png", "frame000001.png"}) {
        write_bytes(sticky / name, kOld);
        fs::permissions(sticky / name, fs::perms::owner_read | fs::perms::owner_write |
                                           fs::perms::group_read | fs::perms::group_write |
                                           fs::perms::others_read | fs::perms::others_write);
    }
    const std::map<std::string, std::string> before = snapshot(work_);
    const std::string beside = "cannot make a temporary file beside it: Permission denied";
    // The reason's text is taken from the C library, so it agrees with the system's own wording
    // for EPERM.
    const std::string others =
        "cannot replace another user's file in its folder: " + std::string(std::strerror(EPERM));
    struct Case {
        std::vector<std::string> args;
        std::string message;
        bool others_file = false;
    };
    // The sticky WAV row has no --to, so a refusal that came only at the end would cost a whole
    // render. For frames, the locked folder is named itself, while in the sticky one it is the old
    // frame that stands in the way.
    for (const Case& c : {
             Case{render_args({"--wav", locked / "x.wav"}),
                  "cannot write " + (locked / "x.wav").string() + ": " + beside},
             Case{render_args({"--out", locked / "x.mkv"}),
                  "cannot write " + (locked / "x.mkv").string() + ": " + beside},
             Case{shot_args(locked / "x.png"),
                  "cannot write " + (locked / "x.png").string() + ": " + beside},
             Case{render_args({"--frames", locked}),
                  "cannot write " + locked.string() + ": Permission denied"},
             Case{render_args({"--wav", open / "read_only.wav"}),
                  "cannot write " + (open / "read_only.wav").string() + ": Permission denied"},
             Case{render_args({"--wav", sticky / "x.wav"}, ""),
                  "cannot write " + (sticky / "x.wav").string() + ": " + others, true},
             Case{shot_args(sticky / "x.png"),
                  "cannot write " + (sticky / "x.png").string() + ": " + others, true},
             Case{render_args({"--frames", sticky}),
                  "cannot write " + (sticky / "frame000001.png").string() + ": " + others, true},
         }) {
        // Run by an ordinary user, the files in the sticky folder are that user's own and may be
        // replaced.
        if (c.others_file && !as_root) continue;
        SCOPED_TRACE(c.args.back());
        support::CommandRun r = run(c.args, user);
        EXPECT_EQ(r.exit_code, 1) << r.said;
        EXPECT_NE(r.said.find(c.message), std::string::npos) << r.said;
        EXPECT_EQ(snapshot(work_), before);
    }
}

TEST_F(OutputPaths, ALongNameIsStagedUnderAShortenedHiddenName) {
    for (size_t length : {250u, 255u}) {
        SCOPED_TRACE(length);
        fs::remove_all(work_);
        fs::create_directories(work_);
        // For 250 that is 246 letters and the four characters of ".wav".
        std::string name = std::string(length - 4, 'n') + ".wav";
        write_bytes(work_ / name, kOld);
        const std::map<std::string, std::string> before = snapshot(work_);

        // Mid-run, the stand-in is beside the file and growing; the file is as it was.
        auto stand_in_grows = [&] {
            std::error_code ec;
            for (const auto& entry : fs::directory_iterator(work_, ec))
                if (entry.path().filename() != name && entry.file_size(ec) > 100'000) return true;
            return false;
        };
        // With no --to the render has the rest of the show ahead of it when the signal comes.
        EXPECT_EQ(interrupt(render_args({"--wav", work_ / name}, ""), stand_in_grows), 130);
        EXPECT_EQ(snapshot(work_), before);

        support::CommandRun r = run(render_args({"--wav", work_ / name}));
        ASSERT_EQ(r.exit_code, 0) << r.said;
        EXPECT_TRUE(begins_with(file_bytes(work_ / name), "RIFF"));
        EXPECT_EQ(fs::directory_iterator(work_)->path().filename(), name);
        EXPECT_EQ(std::distance(fs::directory_iterator(work_), fs::directory_iterator()), 1);
    }
}

TEST_F(OutputPaths, AnInterruptedRenderLeavesAFramesFolderAsItWas) {
    fs::path frames = work_ / "frames";
    fs::create_directories(frames);
    // Each old frame ends in its own digit, "old0" to "old2", so frames that changed places would
    // be noticed too.
    for (int i = 0; i < 3; ++i)
        write_bytes(frames / frame_name(i), {'o', 'l', 'd', uint8_t('0' + i)});
    write_bytes(frames / "notes.txt", kOld);
    const std::map<std::string, std::string> before = snapshot(work_);

    // The new frames are staged inside the folder until the render is whole.
    auto frames_written = [&] {
        std::error_code ec;
        // Looks for frame number 20 in any subfolder, without relying on that folder's name. By
        // then the new render is well past the three old frames.
        for (const auto& entry : fs::directory_iterator(frames, ec))
            if (entry.is_directory(ec) && fs::exists(entry.path() / frame_name(20), ec))
                return true;
        return false;
    };
    EXPECT_EQ(interrupt(render_args({"--frames", frames}, ""), frames_written), 130);
    EXPECT_EQ(snapshot(work_), before);

    // Nor is it touched where a frame's name is taken by what the run could not replace.
    fs::create_directory(frames / frame_name(3));
    const std::map<std::string, std::string> with_folder = snapshot(work_);
    support::CommandRun r = run(render_args({"--frames", frames}));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.said.find("cannot write " + (frames / frame_name(3)).string() + ": Is a directory"),
              std::string::npos)
        << r.said;
    EXPECT_EQ(snapshot(work_), with_folder);
}

TEST_F(OutputPaths, AWholeRenderLeavesExactlyItsOwnFramesBesideOtherFiles) {
    fs::path frames = work_ / "frames";
    // Counts from frame 0 up to the first gap.
    auto frame_files = [&] {
        int count = 0;
        while (fs::exists(frames / frame_name(count))) ++count;
        return count;
    };
    support::CommandRun r = run(render_args({"--frames", frames}, "main:120"));
    ASSERT_EQ(r.exit_code, 0) << r.said;
    int longer = frame_files();
    write_bytes(frames / "notes.txt", kOld);
    // Resembles a frame but lacks the padded number of names such as frame000001.png, so clearing
    // out old frames must pass it by.
    write_bytes(frames / "frame7.png", kOld);
    fs::create_symlink("frames", work_ / "alias");

    // The shorter render goes to the same folder through a link, over the frames of the longer
    // one.
    r = run(render_args({"--frames", work_ / "alias"}, "main:50"));
    ASSERT_EQ(r.exit_code, 0) << r.said;
    int shorter = frame_files();
    EXPECT_GT(shorter, 10);
    EXPECT_LT(shorter, longer);
    std::map<std::string, std::string> after = snapshot(work_);
    // An exact count shows that the longer render's surplus frames are gone: with 20 new frames
    // the snapshot has 24 entries.
    EXPECT_EQ(after.size(), size_t(shorter) + 4);  // the frames, two other files, folder, link
    EXPECT_EQ(after["frames/notes.txt"], "old");
    EXPECT_EQ(after["frames/frame7.png"], "old");
    EXPECT_EQ(after["alias"], "link to frames");
    // The highest frame left has to be a real picture.
    EXPECT_TRUE(begins_with(file_bytes(frames / frame_name(shorter - 1)), kPngMagic));
}

}  // namespace
}  // namespace app
