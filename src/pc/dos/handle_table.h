#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "pc/dos/open_file.h"

namespace pc::dos {

// A program's handles: 0 to 4 on the standard devices, files from 5 on, 20 in all. A child
// starts with a copy of its parent's table and so shares the parent's open files.
class HandleTable {
  public:
    static constexpr uint16_t kHandles = 20;

    HandleTable();

    // The new handle, or nothing when all are in use.
    std::optional<uint16_t> add(std::shared_ptr<OpenFile> file);
    OpenFile* get(uint16_t handle) const;
    bool close(uint16_t handle);
    void close_all();

  private:
    std::array<std::shared_ptr<OpenFile>, kHandles> files_;
};

}  // namespace pc::dos
