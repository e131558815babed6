/*
 * Checks that the shot and render verbs produce repeatable output, byte for byte. Reference
 * pictures come from a machine assembled by hand, whose frame sink reads the music clock and
 * encodes PNGs in memory; the verbs write files that are read back and compared. Another test
 * drives Show directly through a frame observer to see where an end point stops it. Output goes to
 * directories named after the process ID, which a global gtest environment removes after the
 * tests.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <map>

#include "app/launcher.h"
#include "app/output/frame_canvas.h"
#include "app/programs.h"
#include "app/show.h"
#include "app/verbs.h"
#include "pc/dos/dos.h"
#include "pc/frame_png.h"
#include "pc/gf1/gf1.h"
#include "pc/lpt_dac.h"
#include "pc/vga/vga.h"

namespace app {
namespace {

const std::filesystem::path kModule = std::filesystem::path(RETRACE_TEST_DRIVE) / "RETRACE.MOD";

// A file that cannot be opened gives an empty vector, not an error, so callers assert the verb's
// exit code before comparing contents.
std::vector<uint8_t> read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// A directory of this test process's own, so runs side by side never share files.
std::filesystem::path scratch(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("retrace_app_test_" + std::to_string(getpid()) + "_" + name);
    // Process IDs get reused, and leftover frames from an earlier run would be counted by the
    // render test.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Removes what the scratch directories of this process hold once its tests are done.
struct ScratchCleanup : testing::Environment {
    void TearDown() override {
        // The closing underscore keeps process 12 from matching the directories of process 123.
        std::string prefix = "retrace_app_test_" + std::to_string(getpid()) + "_";
        std::error_code ec;
        // Paths are collected first because removing entries during the iteration could disturb
        // it.
        std::vector<std::filesystem::path> ours;
        for (auto& entry :
             std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) ours.push_back(entry);
        for (auto& dir : ours) std::filesystem::remove_all(dir, ec);
    }
};
// The initialiser registers the environment before main runs the tests; gtest owns the object and
// deletes it.
const auto* const kScratchCleanup = testing::AddGlobalTestEnvironment(new ScratchCleanup);

Options options_for(Verb verb, Sound sound) {
    Options o;
    o.verb = verb;
    o.sound = sound;
    o.module = kModule;
    return o;
}

// The show on a machine put together by hand, with frames picked by reading the music clock.
std::map<uint16_t, std::vector<uint8_t>> direct_run_pictures(std::vector<uint16_t> ticks) {
    pc::Machine m;
    m.component<pc::vga::Vga>();
    m.component<pc::gf1::Gf1>();
    m.component<pc::LptDac>();
    auto& dos = m.component<pc::dos::Dos>();
    dos.set_drive_root(RETRACE_TEST_DRIVE);
    register_show_programs(dos);
    // Vector 0x60 as it stands before the program runs. While it is unchanged there is no clock
    // routine to call, so the sink skips those frames.
    pc::FarPtr idle = m.vector(0x60);
    std::map<uint16_t, std::vector<uint8_t>> pictures;
    m.set_frame_sink([&](const pc::Frame& f) {
        pc::FarPtr clock = m.vector(0x60);
        if (clock == idle) return;
        pc::Regs r;
        m.call_far(clock, r);
        // The first frame at or after a tick is kept: for 300, a frame at 299 is passed over, one
        // at 301 is taken, and later ones are ignored.
        for (uint16_t t : ticks)
            if (r.ax >= t && !pictures.count(t)) pc::encode_png(display_frame(f), pictures[t]);
        if (pictures.size() == ticks.size()) m.request_stop();
    });
    try {
        dos.run_program(Launcher::kName,
                        launcher_tail("MIXHOST.EXE", 0x220, "SEQUENCE.EXE", "RETRACE.MOD"));
    } catch (const pc::MachineStop&) {
    }
    return pictures;
}

TEST(Show, ShotGivesTheFramesOfADirectRun) {
    auto dir = scratch("shot");
    auto direct = direct_run_pictures({300, 1100});
    for (uint16_t tick : {300, 1100}) {
        Options o = options_for(Verb::Shot, Sound::Lpt);
        o.at = RunPoint{Run::Main, tick};
        o.shot_out = dir / ("at" + std::to_string(tick) + ".png");
        ASSERT_EQ(shot_show(o), 0);
        EXPECT_EQ(read_file(*o.shot_out), direct[tick]) << "tick " << tick;
    }
}

TEST(Show, RenderTwiceGivesIdenticalFramesAndSound) {
    std::vector<std::vector<uint8_t>> wavs;
    std::vector<std::vector<std::vector<uint8_t>>> frame_sets;
    for (int pass = 0; pass < 2; ++pass) {
        auto dir = scratch("render" + std::to_string(pass));
        Options o = options_for(Verb::Render, Sound::Lpt);
        o.from = RunPoint{Run::Main, 240};
        o.to = RunPoint{Run::Main, 420};
        o.frames_dir = dir / "frames";
        o.wav_out = dir / "sound.wav";
        ASSERT_EQ(render_show(o), 0);
        wavs.push_back(read_file(*o.wav_out));
        std::vector<std::vector<uint8_t>> frames;
        // Frames are numbered from 0 without gaps, so the first missing name ends the count.
        for (int i = 0;; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "frame%06d.png", i);
            if (!std::filesystem::exists(*o.frames_dir / name)) break;
            frames.push_back(read_file(*o.frames_dir / name));
        }
        frame_sets.push_back(frames);
    }
    // 180 ticks at 70.44 a second, 70.09 frames a second
    EXPECT_NEAR(double(frame_sets[0].size()), 180 / 70.44 * 70.09, 3);
    EXPECT_EQ(frame_sets[0], frame_sets[1]);
    // Two empty files would also compare equal, so the sound must first exceed 44 + 352,800 bytes.
    EXPECT_GT(wavs[0].size(), 44u + 4u * 44100u * 2u);
    EXPECT_EQ(wavs[0], wavs[1]);
}

TEST(Show, ToStopsWhereItSays) {
    ShowSettings settings;
    settings.sound = Sound::Lpt;
    settings.drive_root = RETRACE_TEST_DRIVE;
    Show show(settings);
    PresentRange range{std::nullopt, RunPoint{Run::Main, 500}};
    RunPoint last{};
    show.set_frame_observer([&](const pc::Frame&, const RunPoint& p) {
        // Returning before the assignment leaves `last` at the final frame short of the end point.
        if (range.reached_end(p)) return show.machine().request_stop();
        last = p;
    });
    EXPECT_FALSE(show.run());
    EXPECT_EQ(last.run, Run::Main);
    // A frame spans 70.44 / 70.09, about 1.005 ticks, so now and then a tick is skipped and the
    // last frame falls on 498, not 499.
    EXPECT_GE(last.tick, 498);
    EXPECT_LT(last.tick, 500);
    EXPECT_EQ(show.point_now(), (RunPoint{Run::Main, 500}));
}

TEST(Show, UnreadableModuleFailsClearly) {
    Options o = options_for(Verb::Shot, Sound::Gus);
    o.module = "/nonexistent/file.mod";
    o.at = RunPoint{Run::Main, 10};
    o.shot_out = scratch("bad") / "x.png";
    EXPECT_EQ(shot_show(o), 1);
}

}  // namespace
}  // namespace app
