#pragma once
#include <cstdio>
#include <functional>
#include <string>

#include "app/run_point.h"

namespace app {

// A one-line progress bar on the terminal (nothing when stderr is not a terminal). The line
// never reaches the terminal's last column, so it never wraps: below a width the bar is
// shortened, then dropped, then the point too.
class Progress {
  public:
    // The terminal's width in columns, read at each redraw.
    using WidthSource = std::function<int()>;

    // On stderr when it is a terminal, as wide as that terminal.
    Progress(RunPoint from, RunPoint to);
    // On `out`, as wide as `width` says.
    Progress(RunPoint from, RunPoint to, std::FILE* out, WidthSource width);

    void update(const RunPoint& point);
    // Ends the line. A run that went all the way (`whole`) shows 100 % at its end first.
    void finish(bool whole);

    // The text of the line, at most `columns` - 1 characters.
    static std::string line(int percent, const RunPoint& point, int columns);

  private:
    static int position(const RunPoint& p);
    void draw(int percent, const RunPoint& point);

    std::FILE* out_;
    WidthSource width_;
    RunPoint to_;
    int first_, last_;
    int shown_percent_ = -1;
    int shown_columns_ = 0;
    size_t shown_length_ = 0;
};

// The width of the terminal on stderr; 80 when it tells none.
int terminal_columns();

}  // namespace app
