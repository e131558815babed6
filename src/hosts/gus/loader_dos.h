#pragma once
#include <cstdint>
#include <optional>

#include "pc/far_ptr.h"

namespace pc {
class Machine;
}

namespace hosts::gus {

// The DOS calls the module loader makes, through interrupt 21h. The file handle stays here
// between calls.
class LoaderDos {
  public:
    explicit LoaderDos(pc::Machine& machine) : machine_(machine) {}

    bool file_open(pc::FarPtr path);
    // Reads at most `count` bytes to `buffer`; how many came is not reported.
    bool file_read(pc::FarPtr buffer, uint16_t count);
    void file_rewind();
    bool file_close();
    std::optional<uint16_t> alloc_block(uint16_t paragraphs);
    bool free_block(uint16_t segment);

  private:
    pc::Machine& machine_;
    uint16_t handle_ = 0;
};

}  // namespace hosts::gus
