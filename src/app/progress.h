#pragma once
#include <cstdio>
#include <string>

#include "app/run_point.h"

namespace app {

// A one-line progress bar on the terminal (nothing when stderr is not a terminal).
class Progress {
  public:
    Progress(RunPoint from, RunPoint to);
    void update(const RunPoint& point);
    void finish();

  private:
    static int position(const RunPoint& p);
    bool enabled_;
    int first_, last_;
    int shown_ = -1;
};

}  // namespace app
