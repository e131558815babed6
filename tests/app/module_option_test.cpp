#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/module_check.h"
#include "app/show.h"
#include "app/verbs.h"
#include "hosts/gus/module_loader.h"
#include "pc/kit/module_layout.h"
#include "support/child_command.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The longest file either host's loader reads.
constexpr uint64_t kLongest =
    std::max<uint64_t>(hosts::gus::kLongestModuleFile, pc::kit::kLongestModuleFile);

// A folder of this test's own, removed with everything in it when the test ends.
class ModuleOption : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("retrace_module_test_" + std::to_string(getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path sized_file(const std::string& name, uint64_t bytes) {
        fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary).close();
        fs::resize_file(p, bytes);  // sparse: costs nothing to make
        return p;
    }

    // make_settings on `module`: whether it took it, and what it said.
    bool stage(const fs::path& module, std::string& said, ShowSettings& settings) {
        Options o;
        o.module = module;
        testing::internal::CaptureStderr();
        bool ok = make_settings(o, settings);
        said = testing::internal::GetCapturedStderr();
        return ok;
    }

    fs::path dir_;
};

TEST_F(ModuleOption, OnlyAPlainFileNoLongerThanTheHostsReadIsTaken) {
    fs::create_directory(dir_ / "folder.mod");
    ASSERT_EQ(mkfifo((dir_ / "pipe.mod").c_str(), 0600), 0);
    struct Refusal {
        fs::path module;
        std::string reason;
    };
    const std::vector<Refusal> refused = {
        {dir_ / "folder.mod", "it is a directory"},
        {dir_ / "pipe.mod", "it is a FIFO"},  // refused without waiting for a writer
        {"/dev/zero", "it is a character device"},
        {dir_ / "missing.mod", "No such file or directory"},
        {sized_file("huge.mod", kLongest + 1), "it is " + std::to_string(kLongest + 1) +
                                                   " bytes, and the music hosts load no module "
                                                   "longer than " +
                                                   std::to_string(kLongest) + " bytes"},
    };
    for (const Refusal& r : refused) {
        std::string said;
        ShowSettings settings;
        EXPECT_FALSE(stage(r.module, said, settings)) << r.module;
        EXPECT_NE(
            said.find("retrace: cannot use the module '" + r.module.string() + "': " + r.reason),
            std::string::npos)
            << said;
    }
}

TEST_F(ModuleOption, TakenFilesAreCopiedWholeToADriveOfTheirOwn) {
    for (uint64_t bytes : {uint64_t(0), kLongest}) {
        std::string said;
        ShowSettings settings;
        ASSERT_TRUE(stage(sized_file("tune.mod", bytes), said, settings)) << said;
        EXPECT_TRUE(settings.drive_is_temporary);
        fs::path staged = settings.drive_root / settings.module_name;
        EXPECT_EQ(fs::file_size(staged), bytes);
        discard_temporary_drive(settings);
        EXPECT_FALSE(fs::exists(settings.drive_root));
    }
}

// A module with one sample of `sample_words` words, whose data the file holds in full, and
// `patterns` patterns: of 31 instruments after `signature`, or of 15 without one.
std::vector<uint8_t> module_bytes(uint8_t patterns, uint16_t sample_words,
                                  const std::string& signature = "M.K.") {
    const pc::kit::ModuleLayout& layout =
        signature.empty() ? pc::kit::kLayout15 : pc::kit::kLayout31;
    std::vector<uint8_t> bytes(layout.pattern_offset, 0);
    bytes[42] = uint8_t(sample_words >> 8), bytes[43] = uint8_t(sample_words);
    bytes[45] = 64;  // volume
    bytes[layout.song_length_offset] = patterns;
    for (uint8_t i = 0; i < patterns; ++i) bytes[layout.song_length_offset + 2 + i] = i;
    std::copy(signature.begin(), signature.end(), bytes.begin() + pc::kit::kSignatureOffset);
    uint32_t channels = signature == "6CHN" ? 6 : 4;
    bytes.resize(bytes.size() + patterns * channels * 256, 0x11);
    bytes.resize(bytes.size() + 2u * sample_words, 0x40);
    return bytes;
}

std::vector<uint8_t> without_last(std::vector<uint8_t> bytes, size_t count) {
    bytes.resize(bytes.size() - count);
    return bytes;
}

TEST(ModuleCheck, FilesNoHostWouldPlayAsMusicAreNamedWithTheReason) {
    std::vector<uint8_t> random(20000);
    std::mt19937 noise(7);
    for (uint8_t& b : random) b = uint8_t(noise());
    std::vector<uint8_t> silent = module_bytes(2, 500);
    std::fill(silent.end() - 1000, silent.end(), 0);
    std::vector<uint8_t> loud = module_bytes(2, 500);
    loud[45] = 65;
    std::vector<uint8_t> no_song = module_bytes(2, 500);
    no_song[950] = 0;
    std::vector<uint8_t> unused_pattern = module_bytes(2, 500);  // counts though the song ends
    unused_pattern[952 + 100] = 9;

    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        std::string problem;  // empty: music
    };
    const std::vector<Case> cases = {
        {"built-in", support::file_bytes(fs::path(RETRACE_TEST_DRIVE) / "RETRACE.MOD"), ""},
        {"31 instruments", module_bytes(3, 1000), ""},
        {"15 instruments", module_bytes(3, 1000, ""), ""},
        {"empty", {}, "it is empty"},
        {"random", random, "read as a 15-instrument module, its "},
        {"short", std::vector<uint8_t>(599, 1),
         "it is 599 bytes, shorter than the header of a 15-instrument module (600 bytes)"},
        {"no samples", module_bytes(2, 0), "it has no sample data: every instrument is empty"},
        {"patterns only", without_last(module_bytes(2, 500), 1000),
         "it has no sample data: the file ends with its patterns"},
        {"cut in its patterns", without_last(module_bytes(2, 0), 1),
         "it is cut short: its 2 patterns end at byte 3132, the file at byte 3131"},
        {"cut in a pattern it never plays", unused_pattern,
         "it is cut short: its 10 patterns end at byte 11324, the file at byte 4132"},
        {"silent", silent, "its sample data is all zero, which plays as silence"},
        {"too loud", loud,
         "read as a 31-instrument module, its instrument 1 has volume 65, above 64"},
        {"no song", no_song, "read as a 31-instrument module, its song is 0 positions long"},
    };
    for (const Case& c : cases) {
        for (Sound sound : {Sound::Gus, Sound::Lpt}) {
            std::string problem = module_problem(c.bytes, sound);
            EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem) << c.name;
            EXPECT_EQ(problem.empty(), c.problem.empty()) << c.name << ": " << problem;
        }
    }
}

// Each host reads a module as it does: the kit reads a "6CHN" module as the older form with
// four channels, the card host as six channels of 31 instruments; only the card host skips
// samples of one or two words.
TEST(ModuleCheck, TheChosenHostsReadingCounts) {
    std::vector<uint8_t> six = module_bytes(2, 500, "6CHN");
    EXPECT_EQ(module_problem(six, Sound::Gus), "");
    EXPECT_EQ(module_problem(six, Sound::Lpt),
              "read as a 15-instrument module (the host knows no signature \"6CHN\"), its song "
              "is 0 positions long, not 1 to 128");
    EXPECT_EQ(module_problem(without_last(six, 1014), Sound::Gus),
              "it is cut short: its 2 patterns end at byte 4156, the file at byte 4142");
    std::vector<uint8_t> tiny = module_bytes(2, 2);
    EXPECT_EQ(module_problem(tiny, Sound::Gus), "it has no sample data: every instrument is empty");
    EXPECT_EQ(module_problem(tiny, Sound::Lpt), "");
}

// The warning comes as one line before the show, and the module is staged all the same.
TEST_F(ModuleOption, AFileThatIsNoMusicIsStagedWithAWarning) {
    fs::path empty = sized_file("empty.mod", 0);
    std::string said;
    ShowSettings settings;
    ASSERT_TRUE(stage(empty, said, settings));
    discard_temporary_drive(settings);
    EXPECT_EQ(said, "retrace: warning: the card host (--sound gus) will not play '" +
                        empty.string() + "' as music: it is empty\n");
    ASSERT_TRUE(stage(fs::path(RETRACE_TEST_DRIVE) / "RETRACE.MOD", said, settings));
    discard_temporary_drive(settings);
    EXPECT_EQ(said, "");
}

// As the command runs: the warning first, then the show as the host plays the file.
TEST_F(ModuleOption, TheCommandWarnsFirstAndRunsTheShowAllTheSame) {
    fs::path empty = sized_file("empty.mod", 0);
    fs::create_directories(dir_ / "tmp");
    support::CommandRun run =
        support::run_command({"render", "--module", empty.string(), "--from", "main:0", "--to",
                              "main:10", "--wav", (dir_ / "x.wav").string()},
                             {dir_ / "tmp", dir_ / "said.txt"});
    EXPECT_EQ(run.exit_code, 0) << run.said;
    const std::string warning = "retrace: warning: the card host (--sound gus) will not play '" +
                                empty.string() + "' as music: it is empty\n";
    EXPECT_EQ(run.said.substr(0, warning.size()), warning);
    EXPECT_EQ(run.said.find("warning", warning.size()), std::string::npos) << run.said;
    EXPECT_GT(fs::file_size(dir_ / "x.wav"), 44u);
}

// The kit takes every sample a header gives room for, and refuses a module whose samples do
// not fit in memory with its letter; the message says which host that was and what the letter
// means. (The card host's patterns and its staging block always fit.)
TEST_F(ModuleOption, AModuleTheHostRefusesIsReportedInTheHostsWordsAndWhatTheyMean) {
    std::vector<char> greedy(1084, char(0xFF));  // 15 samples of 128 KB
    fs::path module = dir_ / "greedy.mod";
    std::ofstream(module, std::ios::binary).write(greedy.data(), std::streamsize(greedy.size()));
    fs::create_directories(dir_ / "tmp");
    const std::string refusal =
        "retrace: the mixing host (--sound lpt) could not load the module: it said \"f\", "
        "meaning its mixing kit could not open the module file, or the module's patterns and "
        "samples do not fit in the PC's memory\n";
    const std::vector<std::vector<std::string>> verbs = {
        {"shot", "--at", "main:100", "--out", (dir_ / "x.png").string()},
        {"render", "--wav", (dir_ / "x.wav").string(), "--to", "main:10"},
    };
    for (std::vector<std::string> args : verbs) {
        args.insert(args.end(), {"--sound", "lpt", "--module", module.string()});
        support::CommandRun run = support::run_command(args, {dir_ / "tmp", dir_ / "said.txt"});
        EXPECT_EQ(run.exit_code, 1) << args[0];
        size_t warning_end = run.said.find('\n') + 1;  // its header is no module's either
        EXPECT_EQ(run.said.rfind("retrace: warning: ", 0), 0u) << run.said;
        EXPECT_EQ(run.said.substr(warning_end), refusal) << args[0];
        EXPECT_FALSE(fs::exists(dir_ / "x.png") || fs::exists(dir_ / "x.wav")) << args[0];
    }
}

}  // namespace
}  // namespace app
