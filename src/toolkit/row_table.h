#pragma once
#include <array>
#include <cstdint>

namespace toolkit {

// Byte offset of each of 200 rows: y x 320 or y x 160 for linear frames, y x 80 for planar
// pages.
class RowTable {
  public:
    static constexpr int kRows = 200;

    constexpr explicit RowTable(uint16_t pitch) : pitch_(pitch) {
        for (int y = 0; y < kRows; ++y) offsets_[y] = uint16_t(y * pitch);
    }

    constexpr uint16_t operator[](int y) const { return offsets_[y]; }
    constexpr uint16_t pitch() const { return pitch_; }

  private:
    uint16_t pitch_;
    std::array<uint16_t, kRows> offsets_{};
};

}  // namespace toolkit
