#include "pc/gf1/dram.h"

namespace pc::gf1 {

Dram::Dram() : bytes_(std::make_unique<std::array<uint8_t, kSize>>()) {
    bytes_->fill(0);
}

}  // namespace pc::gf1
