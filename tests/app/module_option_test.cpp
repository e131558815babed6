#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/show.h"
#include "app/verbs.h"
#include "hosts/gus/module_loader.h"
#include "pc/kit/module_layout.h"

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
        dir_ = fs::temp_directory_path() / ("retrace_module_test_" + std::to_string(getpid()));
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

// The kit refuses a module whose samples would not fit in memory, and prints its letter.
TEST_F(ModuleOption, AModuleTheHostRefusesIsReportedInTheHostsWords) {
    std::vector<char> greedy(1084, char(0xFF));  // every sample as long as it can be
    fs::path module = dir_ / "greedy.mod";
    std::ofstream(module, std::ios::binary).write(greedy.data(), std::streamsize(greedy.size()));
    Options shot;
    shot.verb = Verb::Shot;
    shot.at = RunPoint{Run::Main, 100};
    shot.shot_out = dir_ / "x.png";
    Options render;
    render.verb = Verb::Render;
    render.wav_out = dir_ / "x.wav";
    for (Options o : {shot, render}) {
        o.sound = Sound::Lpt;
        o.module = module;
        testing::internal::CaptureStderr();
        int code = o.verb == Verb::Shot ? shot_show(o) : render_show(o);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1);
        EXPECT_EQ(said, "retrace: the music host could not load the module (it said \"f\")\n");
    }
}

}  // namespace
}  // namespace app
