#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

ParseResult parse(std::vector<std::string> args) {
    return parse_options(args);
}

TEST(Options, DefaultsAndCommonOptions) {
    auto r = parse({"render", "--out", "x.mkv", "--sound", "lpt", "--from", "main:250", "--to",
                    "credits:400", "--gus-port", "240h", "--module", "a.mod"});
    ASSERT_TRUE(r.options) << r.message;
    EXPECT_EQ(r.options->verb, Verb::Render);
    EXPECT_EQ(r.options->sound, Sound::Lpt);
    EXPECT_EQ(r.options->from, (RunPoint{Run::Main, 250}));
    EXPECT_EQ(r.options->to, (RunPoint{Run::Credits, 400}));
    EXPECT_EQ(r.options->gus_port, 0x240);
    EXPECT_EQ(r.options->module->string(), "a.mod");
    auto p = parse({"play"});
    ASSERT_TRUE(p.options);
    EXPECT_EQ(p.options->sound, Sound::Gus);
    EXPECT_EQ(p.options->gus_port, 0x220);
}

TEST(Options, BadArgumentsFailWithAMessage) {
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"dance"},
        {"play", "--sound", "sb"},
        {"play", "--from", "main"},
        {"play", "--from", "intro:5"},
        {"play", "--from", "main:70000"},
        {"play", "--gus-port", "300h"},
        {"play", "--gus-port", "0x215"},
        {"play", "--out", "x.mp4"},
        {"render"},
        {"render", "--out", "x.avi"},
        {"shot", "--out", "x.png"},
        {"shot", "--at", "main:5"},
        {"play", "--from", "credits:10", "--to", "main:20"},
        {"play", "--module"},
    };
    for (const auto& args : bad) {
        auto r = parse(args);
        EXPECT_FALSE(r.options) << testing::PrintToString(args);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_NE(r.message.find("retrace:"), std::string::npos);
    }
}

// Each run ends where its last part does; a point past that is refused with the run's last tick.
TEST(Options, PointsPastTheEndOfTheirRunAreRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string last;  // empty: taken
    };
    const std::vector<Case> cases = {
        {{"shot", "--at", "main:18024", "--out", "x.png"}, ""},
        {{"shot", "--at", "main:18025", "--out", "x.png"}, "main:18024"},
        {{"shot", "--at", "main:30000", "--out", "x.png"}, "main:18024"},
        {{"shot", "--at", "credits:5950", "--out", "x.png"}, ""},
        {{"shot", "--at", "credits:5951", "--out", "x.png"}, "credits:5950"},
        {{"render", "--wav", "x.wav", "--from", "main:30000"}, "main:18024"},
        {{"render", "--wav", "x.wav", "--from", "credits:65535"}, "credits:5950"},
        {{"render", "--wav", "x.wav", "--to", "credits:5950"}, ""},
        {{"play", "--to", "credits:6000"}, "credits:5950"},
        {{"play", "--from", "main:18024", "--to", "credits:0"}, ""},
    };
    for (const Case& c : cases) {
        auto r = parse(c.args);
        if (c.last.empty()) {
            EXPECT_TRUE(r.options) << r.message;
            continue;
        }
        EXPECT_FALSE(r.options) << testing::PrintToString(c.args);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_NE(r.message.find("past the end of the " + c.last.substr(0, c.last.find(':')) +
                                 " run, whose last tick is " + c.last),
                  std::string::npos)
            << r.message;
    }
}

TEST(Options, HelpOnEachVerb) {
    for (std::string verb : {"play", "render", "shot"}) {
        auto r = parse({verb, "--help"});
        EXPECT_FALSE(r.options);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_NE(r.message.find("usage: retrace " + verb), std::string::npos);
    }
}

TEST(RunPoint, OrderAcrossRuns) {
    EXPECT_TRUE(before({Run::Main, 18000}, {Run::Credits, 0}));
    EXPECT_FALSE(before({Run::Credits, 0}, {Run::Main, 18000}));
    EXPECT_TRUE(before({Run::Main, 1}, {Run::Main, 2}));
    EXPECT_EQ(to_string(*parse_run_point("credits:1200")), "credits:1200");
}

}  // namespace
}  // namespace app
