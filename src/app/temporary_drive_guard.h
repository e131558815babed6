#pragma once
#include "app/show.h"

namespace app {

// Removes the drive made for --module when the verb ends, however it ends: a return, a stop,
// or an exception on its way to main.
class TemporaryDriveGuard {
  public:
    explicit TemporaryDriveGuard(const ShowSettings& settings) : settings_(settings) {}
    ~TemporaryDriveGuard() { discard_temporary_drive(settings_); }
    TemporaryDriveGuard(const TemporaryDriveGuard&) = delete;
    TemporaryDriveGuard& operator=(const TemporaryDriveGuard&) = delete;

  private:
    const ShowSettings& settings_;
};

}  // namespace app
