/*
 * Runs the render and shot verbs end to end, then judges them by exit code, stderr text and the
 * files left on disk. The fixture gives each test a private folder, a base set of options and
 * run(), which calls the verb inside the test process; the signal test starts the built command as
 * a child instead, because it needs a process it can kill and wait for. Two tests put a fake
 * ffmpeg first on PATH and restore PATH before they check results, since the environment is shared
 * by the whole process. Another needs a real ffmpeg and ffprobe. The last two tests skip the
 * fixture and feed patterned frames straight to the PNG writer and the canvas scaler.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

#include "app/output/frame_canvas.h"
#include "app/output/png_frame_writer.h"
#include "app/output/video_encoder.h"
#include "app/verbs.h"
#include "support/child_command.h"
#include "support/png_file.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// RETRACE_TEST_DRIVE has to be a string macro supplied by the build; the in-process runs and the
// child command both load the module from there.
const fs::path kModule = fs::path(RETRACE_TEST_DRIVE) / "RETRACE.MOD";

using support::file_bytes;
using support::output_of;

using support::decode_png;

// A frame of the given size whose colours (`colours` of them) change along rows and columns.
pc::Frame patterned_frame(int width, int height, int colours) {
    pc::Frame f;
    f.width = width;
    f.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The index moves by one every two pixels and by seven every row, then wraps at
            // `colours`. Past 255 the bytes wrap too, but green keeps the colours apart: index 44
            // gives (44, 244, 220) and index 300 gives (44, 180, 220).
            int c = (x / 2 + y * 7) % colours;
            f.rgb.insert(f.rgb.end(), {uint8_t(c), uint8_t(255 - (c >> 2)), uint8_t(c * 5)});
        }
    return f;
}

using support::frame_name;

// A folder of this test's own, removed with everything in it when the test ends.
class RenderOutputs : public testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep parallel runs and neighbouring tests apart. An id
        // can come round again, so the folder is emptied before use.
        dir_ = fs::temp_directory_path() /
               ("retrace_outputs_test_" + std::to_string(getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "tmp");
    }
    void TearDown() override {
        std::error_code ec;
        // One test takes write permission off `locked`; the owner's rights are given back before
        // the removal. Most tests have no such folder, and the error code overloads turn that into
        // a no-op instead of an exception.
        fs::permissions(dir_ / "locked", fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }

    // The base that tests build on: each adds its own outputs and end point, and the shot cases
    // change the verb as well.
    Options render_options() const {
        Options o;
        o.verb = Verb::Render;
        o.sound = Sound::Lpt;
        o.module = kModule;
        return o;
    }

    // Runs the verb in this process: its exit code, and what it said.
    int run(const Options& o, std::string& said) {
        // Capture has to be closed by GetCapturedStderr before the next run starts, so this pair
        // encloses just the one call. The verb is picked from the options, which lets one loop mix
        // shots and renders.
        testing::internal::CaptureStderr();
        int code = o.verb == Verb::Shot ? shot_show(o) : render_show(o);
        said = testing::internal::GetCapturedStderr();
        return code;
    }

    // Starts the built command with its temporary files in a folder of ours.
    pid_t start_command(const std::vector<std::string>& args) {
        return support::start_command(args, {dir_ / "tmp", {}});
    }

    fs::path dir_;
};

// Builds a table of bad paths, each with the system's own error text, and expects exit code 1 and
// a message naming both path and reason. An ordinary user gets 19 cases; the superuser gets 15, as
// the four `locked` ones are left out.
TEST_F(RenderOutputs, AnOutputThatCannotBeWrittenIsRefusedBeforeTheShowRuns) {
    fs::create_directory(dir_ / "folder.mp4");
    // An empty regular file. Used as a parent folder, or as the frames folder itself, it gives
    // "Not a directory".
    std::ofstream(dir_ / "plain").close();
    fs::create_directory(dir_ / "locked");
    // Read and search stay allowed but write does not, so creating an entry inside fails with
    // "Permission denied".
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    // With the four characters of ".abc" the name comes to 256 bytes, one over the usual limit of
    // 255 for a file name.
    std::string long_name(252, 'n');

    enum class Output { Video, Wav, Frames, Shot };
    struct Case {
        Output output;
        fs::path path;
        std::string reason;
    };
    std::vector<Case> cases;
    for (Output output : {Output::Video, Output::Wav, Output::Frames, Output::Shot}) {
        std::string ext = output == Output::Video ? ".mp4" : output == Output::Shot ? ".png" : "";
        if (output != Output::Frames)  // a frames folder is made with its parents
            cases.push_back({output, dir_ / "missing" / ("x" + ext), "No such file or directory"});
        cases.push_back({output, dir_ / "plain" / ("x" + ext), "Not a directory"});
        cases.push_back({output, dir_ / (long_name + ".abc"), "File name too long"});
        if (geteuid() != 0)  // the superuser writes anywhere
            cases.push_back({output, dir_ / "locked" / ("x" + ext), "Permission denied"});
        if (output != Output::Frames)
            cases.push_back({output, dir_ / "folder.mp4", "Is a directory"});
    }
    cases.push_back({Output::Frames, dir_ / "plain", "Not a directory"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        Options o = render_options();
        o.to = RunPoint{Run::Credits, 5950};
        // A good output beside the bad one is not left behind either.
        fs::path good = dir_ / "good.wav";
        // Video and Frames also ask for good.wav, so for them the last check shows that a refusal
        // of one output leaves nothing of the other.
        switch (c.output) {
            case Output::Video:
                o.video_out = c.path, o.wav_out = good;
                break;
            case Output::Wav:
                o.wav_out = c.path;
                break;
            case Output::Frames:
                o.frames_dir = c.path, o.wav_out = good;
                break;
            case Output::Shot:
                o.verb = Verb::Shot;
                o.at = RunPoint{Run::Credits, 5000};
                o.shot_out = c.path;
                break;
        }
        std::string said;
        EXPECT_EQ(run(o, said), 1);
        EXPECT_NE(said.find("cannot write " + c.path.string() + ": " + c.reason), std::string::npos)
            << said;
        EXPECT_FALSE(fs::exists(good));
    }
}

// Takes the same two old files through a refused run, a run whose encoder fails and a successful
// run. After each, the set of file names must be unchanged, so a leftover temporary file beside
// the targets would show up.
TEST_F(RenderOutputs, AFileThatWasThereStaysUntilTheNewOneIsWhole) {
    fs::path wav = dir_ / "x.wav", video = dir_ / "x.mkv";
    std::ofstream(wav) << "old";
    std::ofstream(video) << "old";
    std::ofstream(dir_ / "plain").close();
    fs::create_directory(dir_ / "bin");
    // Stands in for the encoder and fails at once. The unnamed stream closes at the end of the
    // statement, so the script is complete on disk before it is made executable and run.
    std::ofstream(dir_ / "bin" / "ffmpeg") << "#!/bin/sh\nexit 1\n";
    fs::permissions(dir_ / "bin" / "ffmpeg", fs::perms::owner_all);
    auto files = [&] {
        // Lists regular files directly in the test folder; `tmp` and `bin` are directories and do
        // not count.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.is_regular_file()) names.insert(entry.path().filename().string());
        return names;
    };
    const std::set<std::string> kept = {"x.wav", "x.mkv", "plain"};
    const std::vector<uint8_t> old = {'o', 'l', 'd'};

    // The wav and video paths are fine here; `plain` is a file, so the frames folder is what stops
    // the run.
    Options refused = render_options();  // an output after them cannot be written
    refused.wav_out = wav;
    refused.video_out = video;
    refused.frames_dir = dir_ / "plain";
    std::string said;
    EXPECT_EQ(run(refused, said), 1);
    EXPECT_EQ(file_bytes(wav), old);
    EXPECT_EQ(file_bytes(video), old);
    EXPECT_EQ(files(), kept);

    Options failed = render_options();  // the encoder fails once the show runs
    failed.wav_out = wav;
    failed.video_out = video;
    failed.to = RunPoint{Run::Main, 50};
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The fake's folder goes in front of the old value, so it is found first while other commands
    // still resolve.
    setenv("PATH", ((dir_ / "bin").string() + ":" + path).c_str(), 1);
    int code = run(failed, said);
    // Restored before any check on the result, so that a failed expectation cannot leave the fake
    // encoder in place for later tests.
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(file_bytes(wav), old);
    EXPECT_EQ(file_bytes(video), old);
    EXPECT_EQ(files(), kept);

    // Only the wav is asked for, so x.mkv stays as it was and the expected set of names still
    // holds.
    Options done = render_options();
    done.wav_out = wav;
    done.to = RunPoint{Run::Main, 50};
    ASSERT_EQ(run(done, said), 0) << said;
    std::vector<uint8_t> bytes = file_bytes(wav);
    // A plain WAV header takes 44 bytes; anything beyond that is sound. This has to stop the test
    // on failure, because the next check reads the first four bytes.
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(files(), kept);
}

TEST_F(RenderOutputs, FfmpegsOwnWordsAreShownWhenItFails) {
    fs::create_directory(dir_ / "bin");
    // Writes its complaint to stderr, as the real program does, and then fails. The test expects
    // that line to follow the command's own message, after a colon and a line break.
    std::ofstream(dir_ / "bin" / "ffmpeg")
        << "#!/bin/sh\necho \"Unknown encoder 'libx264'\" >&2\nexit 1\n";
    fs::permissions(dir_ / "bin" / "ffmpeg", fs::perms::owner_all);
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", ((dir_ / "bin").string() + ":" + path).c_str(), 1);
    Options o = render_options();
    o.to = RunPoint{Run::Main, 100};
    o.video_out = dir_ / "x.mp4";
    std::string said;
    int code = run(o, said);
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(code, 1);
    EXPECT_NE(said.find("ffmpeg could not write " + o.video_out->string() +
                        ":\nUnknown encoder 'libx264'"),
              std::string::npos)
        << said;
    EXPECT_FALSE(fs::exists(*o.video_out));
}

// One render makes video, wav and frames together, so the three can be compared: the video's
// decoded sound with the wav byte for byte, its frame count with the folder, and the length of
// sound with that of picture.
TEST_F(RenderOutputs, TheVideosSoundIsTheWavAndBothBeginBeforeTheHostsFirstSound) {
    Options o = render_options();
    o.to = RunPoint{Run::Main, 150};
    o.video_out = dir_ / "show.mkv";  // lossless sound, to compare sample for sample
    o.wav_out = dir_ / "show.wav";
    o.frames_dir = dir_ / "frames";
    std::string said;
    ASSERT_EQ(run(o, said), 0) << said;

    std::vector<uint8_t> wav = file_bytes(*o.wav_out);
    ASSERT_GT(wav.size(), 44u);
    std::vector<uint8_t> samples(wav.begin() + 44, wav.end());
    // Decodes the video's audio stream to bare 16-bit little-endian samples on standard output,
    // the same layout as the wav's bytes after its header.
    std::string sound =
        output_of("ffmpeg -v error -i " + o.video_out->string() + " -map 0:a -f s16le -");
    EXPECT_TRUE(std::vector<uint8_t>(sound.begin(), sound.end()) == samples);

    // The mixing host starts its sound a fraction of a millisecond into the show, before the
    // first frame: the file begins with a little silence, then that sound.
    auto sample_at = [&](size_t i) { return int16_t(samples[4 * i] | samples[4 * i + 1] << 8); };
    size_t first_sound = 0;
    while (4 * first_sound < samples.size() && sample_at(first_sound) == 0) ++first_sound;
    EXPECT_GT(first_sound, 0u);
    // The integer arithmetic gives 132 sample pairs, just under 3 ms. A silent file would run the
    // count up to its full length and fail here.
    EXPECT_LT(first_sound, 44100u * 3 / 1000);

    // Both streams start at 0; the picture, in the folder as in the video, gets one black
    // lead-in frame, and lasts as the sound does.
    size_t frames = 0;
    while (fs::exists(*o.frames_dir / frame_name(int(frames)))) ++frames;
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> lead_in = decode_png(*o.frames_dir / frame_name(0), width, height);
    ASSERT_EQ(lead_in.size(), size_t(640 * 400 * 3));
    EXPECT_TRUE(std::all_of(lead_in.begin(), lead_in.end(), [](uint8_t v) { return v == 0; }));
    // ffprobe decodes the streams to count frames rather than trusting the container's figures,
    // and prints one line per stream with fields parted by bars.
    std::string probe = output_of(
        "ffprobe -v error -count_frames -show_entries "
        "stream=codec_type,start_time,nb_read_frames -of compact " +
        o.video_out->string());
    EXPECT_NE(
        probe.find("codec_type=video|start_time=0.000000|nb_read_frames=" + std::to_string(frames)),
        std::string::npos)
        << probe;
    EXPECT_NE(probe.find("codec_type=audio|start_time=0.000000"), std::string::npos) << probe;
    double sound_seconds = double(samples.size() / 4) / 44100;
    // A frame lasts 800 * 449 / 25,175,000 seconds, about 14.27 ms. The two lengths may differ by
    // no more than one sample.
    double picture_seconds = double(frames) * (800 * 449) / 25'175'000.0;
    EXPECT_NEAR(sound_seconds, picture_seconds, 1.0 / 44100);
}

// Repeats the length check for both sound choices, from the start of the show and from points
// inside it, where a shift at the starting point would make the outputs differ.
TEST_F(RenderOutputs, TheFramesFolderAndTheWavOfOneRenderLastAsLong) {
    struct Case {
        Sound sound;
        std::optional<RunPoint> from;
        RunPoint to;
    };
    for (const Case& c : {Case{Sound::Lpt, std::nullopt, {Run::Main, 120}},
                          Case{Sound::Gus, std::nullopt, {Run::Main, 120}},
                          Case{Sound::Lpt, RunPoint{Run::Main, 2000}, {Run::Main, 2100}},
                          Case{Sound::Gus, RunPoint{Run::Credits, 300}, {Run::Credits, 400}}}) {
        SCOPED_TRACE(std::string(c.sound == Sound::Gus ? "gus" : "lpt") + " from " +
                     (c.from ? std::to_string(c.from->tick) : std::string("the start")));
        Options o = render_options();
        o.sound = c.sound;
        o.from = c.from;
        o.to = c.to;
        o.wav_out = dir_ / "show.wav";
        o.frames_dir = dir_ / "frames";
        std::string said;
        ASSERT_EQ(run(o, said), 0) << said;
        size_t frames = 0;
        while (fs::exists(*o.frames_dir / frame_name(int(frames)))) ++frames;
        // Guards the comparison below: with no frames and no sound the lengths would agree and
        // prove nothing.
        ASSERT_GT(frames, 50u);
        double samples = double((fs::file_size(*o.wav_out) - 44) / 4);
        // Comes to about 629.2 sample pairs per frame, so 100 frames call for some 62,922 pairs,
        // give or take half a frame, about 315.
        double samples_per_frame = 44100.0 * (800 * 449) / 25'175'000;
        EXPECT_NEAR(samples, double(frames) * samples_per_frame, samples_per_frame / 2);
        // Frames are counted by name up to the first gap, so those of a longer earlier case would
        // be added to the next one's count.
        fs::remove_all(*o.frames_dir);
    }
}

TEST_F(RenderOutputs, AStopSignalLeavesNoTemporaryFolderNorHalfWrittenOutput) {
    struct Case {
        bool render;
        int signal;
        int exit_code;
    };
    // The expected codes follow the shell's custom of 128 plus the signal number: SIGINT is 2,
    // giving 130, and SIGTERM is 15, giving 143.
    for (Case c : {Case{true, SIGINT, 130}, Case{true, SIGTERM, 143}, Case{false, SIGINT, 130}}) {
        SCOPED_TRACE(std::string(c.render ? "render" : "shot") + " " + strsignal(c.signal));
        fs::path out = dir_ / "out";
        fs::create_directories(out);
        std::vector<std::string> args =
            c.render ? std::vector<std::string>{"render",
                                                "--module",
                                                kModule.string(),
                                                "--out",
                                                (out / "x.mkv").string(),
                                                "--wav",
                                                (out / "x.wav").string(),
                                                "--frames",
                                                (out / "frames").string()}
                     : std::vector<std::string>{
                           "shot",         "--module", kModule.string(),        "--at",
                           "credits:5000", "--out",    (out / "x.png").string()};
        pid_t pid = start_command(args);
        ASSERT_GT(pid, 0);
        // Mid-run: frames are coming out, or the module is staged and the show is running.
        auto running = [&] {
            if (!c.render) return !fs::is_empty(dir_ / "tmp");
            // The frames are staged in a hidden folder inside until the render is whole.
            std::error_code ec;
            // The folder may not exist yet and can change while it is walked. With the error code,
            // a failure ends the walk and counts as not running yet, where the throwing form would
            // abort the test.
            for (fs::recursive_directory_iterator it(out / "frames", ec), end; it != end;
                 it.increment(ec))
                if (it->path().filename() == frame_name(20)) return true;
            return false;
        };
        // Polls every 10 ms for at least 30 seconds in all, and stops as soon as the run is under
        // way.
        for (int i = 0; i < 3000 && !running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(running());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(pid, c.signal);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The command has to catch the signal and exit by itself. A process killed outright by the
        // signal would fail here, and its exit code would mean nothing.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exit_code);
        EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
        for (const char* name : {"x.mkv", "x.wav", "x.png", "frames"})
            EXPECT_FALSE(fs::exists(out / name)) << name;
        // The next case starts from an empty output folder, so a frame 20 from this one cannot
        // make it look as if it were already running.
        fs::remove_all(out);
    }
}

// Writes 45 frames of mixed sizes and colour counts, then reads them back: each must come out as
// 640 by 400 and match display_frame, which serves as the reference.
TEST(PngFrameWriter, FramesDecodeToTheMonitorsPictureNumberedInOrder) {
    fs::path dir = fs::temp_directory_path() / ("retrace_png_writer_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The colour counts fall on both sides of 256, the most an indexed PNG can hold. The frame
    // with 900 really has that many, since its index runs up to 1552 before wrapping.
    std::vector<pc::Frame> frames = {patterned_frame(320, 200, 200), patterned_frame(320, 400, 256),
                                     patterned_frame(320, 100, 17), patterned_frame(320, 200, 900),
                                     patterned_frame(640, 480, 40)};
    for (int i = 0; i < 40; ++i) frames.push_back(patterned_frame(320, 200, 3 + i));
    PngFrameWriter writer(dir, 3);
    for (auto& f : frames) ASSERT_TRUE(writer.write(f));
    // The files are read only after finish has returned true; before that the writer may not have
    // them all on disk.
    ASSERT_TRUE(writer.finish()) << writer.error();
    for (size_t i = 0; i < frames.size(); ++i) {
        uint32_t width = 0, height = 0;
        std::vector<uint8_t> rgb = decode_png(dir / frame_name(int(i)), width, height);
        EXPECT_EQ(width, 640u);
        EXPECT_EQ(height, 400u);
        EXPECT_TRUE(rgb == display_frame(frames[i]).rgb) << "frame " << i;
    }
    // Numbering starts at 0, so 45 frames end at number 44 and number 45 must not exist.
    EXPECT_FALSE(fs::exists(dir / frame_name(int(frames.size()))));

    // A folder gone from under it: the failure and its reason come back to the caller.
    fs::remove_all(dir);
    PngFrameWriter orphan(dir, 1);
    bool taken = true;
    // A write may still be accepted after the folder has gone, so the loop allows up to 20 and
    // stops at the first refusal. Whichever way it ends, finish has to report failure, with an
    // error that names frame 0.
    for (int i = 0; i < 20 && taken; ++i) taken = orphan.write(frames[0]);
    EXPECT_FALSE(orphan.finish());
    EXPECT_NE(orphan.error().find("cannot write " + (dir / frame_name(0)).string()),
              std::string::npos)
        << orphan.error();
}

TEST(FrameCanvas, EveryModeOfTheShowFillsTheVideoCanvasByRepeatingItsRows) {
    for (int height : {100, 200, 400}) {
        // The frame is already as wide as the canvas, so only the height is scaled and rows can be
        // compared byte for byte.
        pc::Frame f = patterned_frame(VideoEncoder::kCanvasWidth, height, 250);
        std::vector<uint8_t> canvas;
        scale_to_canvas(f, VideoEncoder::kCanvasWidth, VideoEncoder::kCanvasHeight, canvas);
        ASSERT_EQ(canvas.size(),
                  size_t(VideoEncoder::kCanvasWidth) * VideoEncoder::kCanvasHeight * 3);
        size_t row = size_t(VideoEncoder::kCanvasWidth) * 3;
        // Canvas row y must equal source row y / repeat: with a repeat of 4, canvas rows 0 to 3
        // all show source row 0. This needs a canvas height that is a whole multiple of each
        // height listed, or the last rows would point past the end of the source.
        int repeat = VideoEncoder::kCanvasHeight / height;
        for (int y = 0; y < VideoEncoder::kCanvasHeight; ++y)
            ASSERT_TRUE(std::equal(canvas.begin() + y * row, canvas.begin() + (y + 1) * row,
                                   f.rgb.begin() + (y / repeat) * row))
                << height << " rows, canvas row " << y;
    }
}

}  // namespace
}  // namespace app
