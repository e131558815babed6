/*
 * Checks how a command line becomes either options or a refusal, without running any verb. Each
 * parsing test hands its words to parse_options and reads the ParseResult: when options is set the
 * line was taken, otherwise message and exit_code tell how it ended, with 2 for a refusal and 0
 * for help. The larger tests are tables of argument lists beside the expected outcome, walked by
 * one loop, so a new rule usually means a new row. The last test looks at the run points
 * themselves, at their order and their text form.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <functional>

namespace app {
namespace {

// Takes the words as they follow the program's name, verb first; an empty list is the command
// given nothing at all. Taking the vector by value lets a test write the words as a braced list.
ParseResult parse(std::vector<std::string> args) {
    return parse_options(args);
}

TEST(Options, DefaultsAndCommonOptions) {
    auto r = parse({"render", "--out", "x.mkv", "--sound", "gus", "--from", "main:250", "--to",
                    "credits:400", "--gus-port", "240h", "--module", "a.mod"});
    // Asserted, not just expected, because the lines below dereference the options.
    ASSERT_TRUE(r.options) << r.message;
    EXPECT_EQ(r.options->verb, Verb::Render);
    EXPECT_EQ(r.options->sound, Sound::Gus);
    EXPECT_EQ(r.options->from, (RunPoint{Run::Main, 250}));
    EXPECT_EQ(r.options->to, (RunPoint{Run::Credits, 400}));
    // The port is read as hexadecimal with a trailing h, so "240h" is 0x240 and not decimal 240.
    // Other tests here write the same kind of value with a leading 0x.
    EXPECT_EQ(r.options->gus_port, 0x240);
    EXPECT_EQ(r.options->module->string(), "a.mod");
    auto p = parse({"play"});
    ASSERT_TRUE(p.options);
    EXPECT_EQ(p.options->sound, Sound::Gus);
    EXPECT_EQ(p.options->gus_port, 0x220);
}

TEST(Options, BadArgumentsFailWithAMessage) {
    // The rows cover a missing or unknown verb, bad values, and lines that are well formed but
    // incomplete: a render with no output, a shot with only one of --at and --out. The row from
    // credits:10 to main:20 fails although 20 is the larger tick, because the main run comes
    // before the credits.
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
        // Serves twice: it selects which outcome the loop expects, and it is the point the refusal
        // has to quote.
        std::string last;  // empty: taken
    };
    // The rows sit on both sides of each border: main:18024 is still taken and main:18025 is not,
    // and likewise credits:5950 and credits:5951. The last row spans both runs and starts on the
    // final tick of the first.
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
        // The run's name is cut from the expected point: "main:18024" has its colon at index 4, so
        // the text looked for is "past the end of the main run, whose last tick is main:18024".
        EXPECT_NE(r.message.find("past the end of the " + c.last.substr(0, c.last.find(':')) +
                                 " run, whose last tick is " + c.last),
                  std::string::npos)
            << r.message;
    }
}

// Each verb's help lists the options it takes and no other.
TEST(Options, HelpOnEachVerbListsWhatItTakes) {
    struct Case {
        std::string verb;
        // An entry in the first list may carry the name of its value, as "--out FILE.png" does for
        // shot.
        std::vector<std::string> listed, not_listed;
    };
    const std::vector<Case> cases = {
        {"play", {"--sound", "--module", "--from", "--to", "--gus-port"}, {"--out", "--at"}},
        {"render",
         {"--out", "--frames", "--wav", "--sound", "--module", "--from", "--to", "--gus-port"},
         {"--at"}},
        {"shot",
         {"--at", "--out FILE.png", "--sound", "--module", "--gus-port"},
         {"--from", "--to", "--frames", "--wav"}},
    };
    for (const Case& c : cases) {
        for (std::string asked : {"--help", "-h"}) {
            auto r = parse({c.verb, asked});
            EXPECT_FALSE(r.options);
            EXPECT_EQ(r.exit_code, 0);
            // Searching backwards from position 0 can match nowhere but at the start, so this is a
            // test for a prefix.
            EXPECT_EQ(r.message.rfind("usage: retrace " + c.verb, 0), 0u) << r.message;
            // Two spaces before the option and one after it match an indented entry of the list,
            // not a mention inside a sentence.
            for (const std::string& option : c.listed)
                EXPECT_NE(r.message.find("  " + option + " "), std::string::npos)
                    << c.verb << " " << option;
            // Here the option may not appear anywhere in the text. The space after it keeps a
            // longer name that begins with the same letters from counting.
            for (const std::string& option : c.not_listed)
                EXPECT_EQ(r.message.find(option + " "), std::string::npos)
                    << c.verb << " " << option;
        }
    }
}

TEST(Options, ValuesTakenAttachedOrSeparate) {
    struct Case {
        std::vector<std::string> args;
        // A predicate instead of an expected value, since the rows look at fields of different
        // types.
        std::function<bool(const Options&)> holds;
    };
    // Two rows pin down the splitting. After a separate --wav the next word is its value even when
    // it begins with dashes, and an attached value starts after the first equals sign, so
    // --frames=a=b gives "a=b".
    const std::vector<Case> cases = {
        {{"render", "--wav=show.wav"}, [](auto& o) { return o.wav_out == "show.wav"; }},
        {{"render", "--wav", "show.wav"}, [](auto& o) { return o.wav_out == "show.wav"; }},
        {{"render", "--wav", "--x.wav"}, [](auto& o) { return o.wav_out == "--x.wav"; }},
        {{"render", "--frames=a=b"}, [](auto& o) { return o.frames_dir == "a=b"; }},
        {{"play", "--sound=lpt", "--to=credits:5"},
         [](auto& o) {
             return o.sound == Sound::Lpt && o.to == RunPoint{Run::Credits, 5};
         }},
        {{"play", "--gus-port=0x260", "--sound=gus"}, [](auto& o) { return o.gus_port == 0x260; }},
        {{"shot", "--at=main:5", "--out=x.png", "--module=m.mod"},
         [](auto& o) {
             return o.at == RunPoint{Run::Main, 5} && o.shot_out == "x.png";
         }},
    };
    for (const Case& c : cases) {
        auto r = parse(c.args);
        ASSERT_TRUE(r.options) << testing::PrintToString(c.args) << r.message;
        EXPECT_TRUE(c.holds(*r.options)) << testing::PrintToString(c.args);
    }
}

// A repeated option, one the verb or the chosen host does not use, or a stray word is refused
// by name, before anything runs.
TEST(Options, RefusalsNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        // The start of the message after "retrace: ", so a row may stop before the full wording.
        std::string said;
    };
    // Repeating an option is refused even when both values agree. The row with --gus-port ahead of
    // --sound=lpt needs the host to be judged after the whole line is read, and "png" alone fails
    // because the dot belongs to the required ending.
    const std::vector<Case> cases = {
        {{"render", "--wav", "a.wav", "--wav", "b.wav"},
         "--wav given twice ('a.wav', then 'b.wav'); give it once"},
        {{"render", "--wav=a.wav", "--out", "x.mp4", "--wav=a.wav"}, "--wav given twice"},
        {{"play", "--sound", "gus", "--sound=lpt"}, "--sound given twice"},
        {{"play", "--from", "main:5", "--from", "main:5"}, "--from given twice"},
        {{"shot", "--at", "main:5", "--out", "x.png", "--from", "main:1"}, "shot takes no --from"},
        {{"shot", "--at", "main:5", "--out", "x.png", "--to=main:9"}, "shot takes no --to"},
        {{"shot", "--at", "main:5", "--out", "x.png", "--wav", "x.wav"}, "shot takes no --wav"},
        {{"play", "--frames", "dir"}, "play takes no --frames"},
        {{"render", "--wav", "x.wav", "--at", "main:5"}, "render takes no --at"},
        {{"shot", "--at", "main:5", "--out", "x.jpg"}, "--out must end in .png"},
        {{"shot", "--at", "main:5", "--out", "png"}, "--out must end in .png"},
        {{"play", "--sound", "lpt", "--gus-port", "240h"},
         "--gus-port is for the card host (--sound gus)"},
        {{"render", "--gus-port=240h", "--wav", "x.wav", "--sound=lpt"},
         "--gus-port is for the card host"},
        {{"play", "--wav=x.wav"}, "play takes no --wav"},
        {{"play", "--colour", "red"}, "unknown option '--colour'"},
        {{"play", "--colour=red"}, "unknown option '--colour'"},
        {{"play", "-x"}, "unknown option '-x'"},
        {{"play", "show.mod"}, "unexpected argument 'show.mod'"},
        {{"play", "--help=yes"}, "--help takes no value"},
        {{"play", "--module="}, "--module needs FILE"},
        {{"play", "--module"}, "--module needs FILE"},
        {{"play", "--sound="}, "--sound needs gus|lpt"},
        {{"render", "--wav=x.wav", "--from=main:x"}, "bad point 'main:x' for --from"},
    };
    for (const Case& c : cases) {
        auto r = parse(c.args);
        EXPECT_FALSE(r.options) << testing::PrintToString(c.args);
        EXPECT_EQ(r.exit_code, 2) << testing::PrintToString(c.args);
        EXPECT_EQ(r.message.rfind("retrace: " + c.said, 0), 0u) << r.message;
    }
}

// The run outweighs the tick: main:18000 is before credits:0 although 18000 is the larger number.
// Ticks decide only within one run.
TEST(RunPoint, OrderAcrossRuns) {
    EXPECT_TRUE(before({Run::Main, 18000}, {Run::Credits, 0}));
    EXPECT_FALSE(before({Run::Credits, 0}, {Run::Main, 18000}));
    EXPECT_TRUE(before({Run::Main, 1}, {Run::Main, 2}));
    EXPECT_EQ(to_string(*parse_run_point("credits:1200")), "credits:1200");
}

}  // namespace
}  // namespace app
