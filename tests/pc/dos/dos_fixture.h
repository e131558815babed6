#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "pc/dos/dos.h"
#include "pc/dos/dos_calls.h"
#include "pc/machine.h"

namespace pc::dos {

using ProgramBody = std::function<void(Machine&, uint16_t psp)>;

// A program whose entry is a test's lambda.
class ScriptedProgram : public Program {
  public:
    ScriptedProgram(ProgramBody body, uint16_t min, uint16_t max)
        : body_(std::move(body)), min_(min), max_(max) {}
    uint16_t min_paragraphs() const override { return min_; }
    uint16_t max_paragraphs() const override { return max_; }
    void run(Machine& machine, uint16_t psp) override { body_(machine, psp); }

  private:
    ProgramBody body_;
    uint16_t min_;
    uint16_t max_;
};

inline ProgramFactory scripted(ProgramBody body, uint16_t min = 0x20, uint16_t max = 0xFFFF) {
    return [=] { return std::make_unique<ScriptedProgram>(body, min, max); };
}

// A machine with DOS on a fresh, empty drive directory; console output collected.
class DosTest : public testing::Test {
  protected:
    // Room below the arena for the strings and parameter blocks that a test hands to DOS.
    static constexpr uint16_t kScratch = 0x0050;

    DosTest() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        drive_dir_ = std::filesystem::path(testing::TempDir()) /
                     ("dos_drive_" + std::to_string(getpid()) + "_" + name);
        std::filesystem::remove_all(drive_dir_);
        std::filesystem::create_directories(drive_dir_ / "drive");
        dos_.set_drive_root(drive_dir_ / "drive");
        machine_.set_console_sink([this](const std::string& text) { console_ += text; });
    }
    ~DosTest() override { std::filesystem::remove_all(drive_dir_); }

    std::filesystem::path drive_root() const { return drive_dir_ / "drive"; }
    std::filesystem::path outside_drive() const { return drive_dir_; }

    // Writes bytes at seg:off and returns that address.
    FarPtr put(uint16_t seg, uint16_t off, const std::string& bytes) {
        for (size_t i = 0; i < bytes.size(); ++i)
            machine_.memory().write8(seg, uint16_t(off + i), uint8_t(bytes[i]));
        return FarPtr{seg, off};
    }
    FarPtr put_asciiz(const std::string& text, uint16_t off = 0) {
        return put(kScratch, off, text + '\0');
    }

    uint16_t free_paragraphs() { return calls::allocate(machine_, 0xFFFF).regs.bx; }

    Machine machine_;
    Dos& dos_ = machine_.component<Dos>();
    std::string console_;

  private:
    std::filesystem::path drive_dir_;
};

}  // namespace pc::dos
