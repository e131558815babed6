#include "app/progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace app {
namespace {

// What a progress line wrote to a terminal `columns` wide while a render went from `from`
// towards `to`, with frames up to `last`.
std::string render_progress(int columns, RunPoint from, RunPoint to, RunPoint last, bool whole) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* terminal = open_memstream(&text, &size);
    {
        Progress progress(from, to, terminal, [columns] { return columns; });
        for (RunPoint p = from; !before(last, p); p.tick = uint16_t(p.tick + 60))
            progress.update(p);
        progress.finish(whole);
    }
    std::fclose(terminal);
    std::string written(text, size);
    std::free(text);
    return written;
}

// A full bar of `width` and the text after it.
std::string full_bar(size_t width, const std::string& after) {
    std::string text(1, '[');
    text.append(width, '#');
    return text.append("] ").append(after);
}

// The lines as the terminal shows them one after another: each "\r" starts one again.
std::vector<std::string> drawn_lines(const std::string& written) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : written) {
        if (c == '\r' || c == '\n') {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

TEST(Progress, AWholeRunEndsAt100PercentOnItsLastPoint) {
    RunPoint from{Run::Main, 0}, to{Run::Main, 6000}, last{Run::Main, 5940};
    std::string written = render_progress(80, from, to, last, true);
    std::vector<std::string> lines = drawn_lines(written);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("100%  main:6000"), std::string::npos) << lines.back();
    EXPECT_EQ(lines.back(), full_bar(40, "100%  main:6000    "));
    EXPECT_NE(lines[lines.size() - 2].find(" 99%  main:5940"), std::string::npos);
    EXPECT_EQ(written.back(), '\n');

    // A run cut short stays where it stopped.
    lines = drawn_lines(render_progress(80, from, to, last, false));
    EXPECT_NE(lines.back().find(" 99%  main:5940"), std::string::npos) << lines.back();
}

// No line reaches the last column, whatever the width: the bar shortens, then goes.
TEST(Progress, EveryLineFitsTheTerminal) {
    struct Case {
        int columns;
        std::string end;  // how the last line looks
    };
    const std::vector<Case> cases = {
        {200, full_bar(40, "100%  credits:5950")},
        {60, full_bar(37, "100%  credits:5950")},
        {33, full_bar(10, "100%  credits:5950")},
        {30, "100%  credits:5950"},
        {20, "100%  credits:5950"},
        {10, "100%"},
        {5, "100%"},
        {4, ""},
    };
    RunPoint from{Run::Credits, 4000}, to{Run::Credits, 5950};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        std::string written = render_progress(c.columns, from, to, {Run::Credits, 5900}, true);
        std::vector<std::string> lines = drawn_lines(written);
        for (const std::string& line : lines) EXPECT_LT(int(line.size()), c.columns) << line;
        if (c.end.empty()) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().substr(0, lines.back().find_last_not_of(' ') + 1), c.end);
    }
}

// A terminal made narrower mid-run gets a shorter line, with the old one's end blanked.
TEST(Progress, FollowsTheTerminalsWidth) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* terminal = open_memstream(&text, &size);
    int columns = 80;
    {
        Progress progress({Run::Main, 0}, {Run::Main, 100}, terminal, [&] { return columns; });
        progress.update({Run::Main, 50});
        columns = 25;
        progress.update({Run::Main, 50});
        progress.finish(false);
    }
    std::fclose(terminal);
    std::vector<std::string> lines = drawn_lines(std::string(text, size));
    std::free(text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("[####################....................]  50%  main:50", 0), 0u);
    EXPECT_EQ(lines[1], " 50%  main:50           ");  // 24 columns
}

}  // namespace
}  // namespace app
