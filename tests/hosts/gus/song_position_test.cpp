#include "hosts/gus/song_position.h"

#include <gtest/gtest.h>

#include "hosts/gus/process_row.h"
#include "pc/memory.h"
#include "support/case_name.h"

namespace hosts::gus {
namespace {

struct Played {
    int pattern, row;
    friend bool operator==(const Played&, const Played&) = default;
};

// A 4-channel module whose patterns are in memory, played row by row.
class SongPositionTest : public ::testing::Test {
  protected:
    SongPositionTest() {
        state.module.pattern_segment = 0x3000;
        state.module.pattern_count = 16;
        song_reset(state.position);
    }

    void set_cell(int pattern, int row, int channel, uint8_t effect, uint8_t param) {
        uint32_t at =
            pc::Memory::linear(0x3000, 0) + uint32_t(pattern) * 1024 + row * 16 + channel * 4;
        memory.write8(at + 2, effect);
        memory.write8(at + 3, param);
    }
    Played play_row() {
        process_row(state, memory);
        uint32_t played = state.position.row_pointer - state.module.row_bytes();
        return {int(played / 1024), int(played % 1024 / 16)};
    }
    // The pattern of each pattern start over `rows` rows.
    std::vector<int> patterns_started(int rows) {
        std::vector<int> out;
        for (int i = 0; i < rows; ++i)
            if (Played p = play_row(); p.row == 0) out.push_back(p.pattern);
        return out;
    }

    pc::Memory memory;
    PlayerState state;
};

struct RestartCase {
    uint8_t song_length;
    uint8_t restart_position;
    std::vector<int> patterns;
};

class RestartTest : public SongPositionTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartTest, PatternsFollowTheRestartRule) {
    const RestartCase& c = GetParam();
    state.module.song_length = c.song_length;
    state.module.restart_position = c.restart_position;
    state.module.order_table = {3, 4, 5, 6};
    state.module.order_table[119] = 9;
    state.module.order_table[120] = 10;
    EXPECT_EQ(patterns_started(64 * int(c.patterns.size())), c.patterns);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, RestartTest,
    ::testing::Values(RestartCase{2, 1, {3, 4, 4, 4}},       // restart inside the song
                      RestartCase{2, 127, {3, 4, 3, 4}},     // 120 or more: position 0
                      RestartCase{2, 120, {3, 4, 3}},        //
                      RestartCase{2, 119, {3, 4, 9, 9, 9}},  // used as it is, again and again
                      RestartCase{0, 2, {5, 5, 5}}),
    support::CaseName{});  // no song: the rule at once

TEST_F(SongPositionTest, SongLongerThanTheOrderTableEndsAtItsLastEntry) {
    state.module.song_length = 200;
    state.module.order_table = {3};
    state.module.order_table[127] = 8;
    std::vector<int> started = patterns_started(64 * 129);
    EXPECT_EQ(started[127], 8);
    EXPECT_EQ(started[128], 3);
}

TEST_F(SongPositionTest, FirstRowStartsPositionZero) {
    state.module.song_length = 3;
    state.module.order_table = {7, 1, 2};
    EXPECT_EQ(play_row(), (Played{7, 0}));
    EXPECT_EQ(state.position.order_position, 1);
    EXPECT_EQ(state.position.speed_countdown, 6);
}

struct JumpCase {
    const char* name;
    std::vector<std::pair<uint8_t, uint8_t>> commands;  // effect and parameter, channel by channel
    Played next;
};

class PositionCommandTest : public SongPositionTest,
                            public ::testing::WithParamInterface<JumpCase> {};

TEST_P(PositionCommandTest, NextRowIsWhereTheCommandsSendIt) {
    const JumpCase& c = GetParam();
    state.module.song_length = 4;
    state.module.restart_position = 1;
    state.module.order_table = {3, 4, 5, 6};
    for (size_t k = 0; k < c.commands.size(); ++k)
        set_cell(3, 5, int(k), c.commands[k].first, c.commands[k].second);
    for (int row = 0; row <= 5; ++row) play_row();
    EXPECT_EQ(play_row(), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PositionCommandTest,
    ::testing::Values(JumpCase{"Jump", {{0xB, 2}}, {5, 0}},
                      JumpCase{"JumpPastTheSongRestarts", {{0xB, 4}}, {4, 0}},
                      JumpCase{"Break", {{0xD, 0x15}}, {4, 15}},
                      JumpCase{"BreakLowNibbleAbove9", {{0xD, 0x4F}}, {4, 55}},
                      JumpCase{"BreakAbove63h", {{0xD, 0x70}}, {4, 63}},
                      JumpCase{"BreakToRow64", {{0xD, 0x5E}}, {4, 63}},
                      JumpCase{"JumpThenBreak", {{0xB, 3}, {0xD, 0x12}}, {6, 12}},
                      JumpCase{"BreakThenJump", {{0xD, 0x12}, {0xB, 3}}, {6, 12}},
                      JumpCase{"LaterJumpWins", {{0xB, 3}, {0xB, 2}}, {5, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SongPositionTest, BreakOnTheFirstRow) {
    state.module.song_length = 2;
    state.module.order_table = {3, 4};
    set_cell(3, 0, 2, 0xD, 0x00);
    play_row();
    EXPECT_EQ(play_row(), (Played{4, 0}));
}

}  // namespace
}  // namespace hosts::gus
