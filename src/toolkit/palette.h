#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace pc {
class Machine;
}

namespace toolkit {

// 768 bytes: red, green and blue of colours 0 to 255 as 6-bit DAC values.
class Palette {
  public:
    static constexpr size_t kBytes = 768;

    explicit Palette(std::span<const uint8_t, kBytes> bytes) : bytes_(bytes) {}
    // The first 768 bytes of `bytes`; throws std::invalid_argument when there are fewer.
    static Palette from(std::span<const uint8_t> bytes);

    uint8_t red(int colour) const { return bytes_[size_t(colour) * 3]; }
    uint8_t green(int colour) const { return bytes_[size_t(colour) * 3 + 1]; }
    uint8_t blue(int colour) const { return bytes_[size_t(colour) * 3 + 2]; }
    std::span<const uint8_t, kBytes> bytes() const { return bytes_; }

  private:
    std::span<const uint8_t, kBytes> bytes_;
};

// A Palette followed by the pixel rows: the pixels start 300h bytes in.
class PaletteImage {
  public:
    static constexpr size_t kPixelOffset = Palette::kBytes;

    // Throws std::invalid_argument when `bytes` is shorter than the palette and the pixels.
    PaletteImage(std::span<const uint8_t> bytes, uint16_t width, uint16_t height);

    Palette palette() const { return Palette::from(bytes_); }
    std::span<const uint8_t> pixels() const {
        return bytes_.subspan(kPixelOffset, size_t(width_) * height_);
    }
    // Rows 0..height-1, pixels inside them.
    std::span<const uint8_t> row(int y) const {
        return bytes_.subspan(kPixelOffset + size_t(y) * width_, width_);
    }
    uint8_t pixel(int x, int y) const { return bytes_[kPixelOffset + size_t(y) * width_ + x]; }
    uint16_t width() const { return width_; }
    uint16_t height() const { return height_; }

  private:
    std::span<const uint8_t> bytes_;
    uint16_t width_;
    uint16_t height_;
};

// The fade rule: each 6-bit value times f, shifted right by 8 (f from 0 to 255).
constexpr uint8_t fade_value(uint8_t value, uint8_t f) {
    return uint8_t((value * f) >> 8);
}

// Writes `source` faded by f into `out` (both the same length).
void fade_palette(std::span<const uint8_t> source, uint8_t f, std::span<uint8_t> out);

// Loads consecutive DAC colours from `first`: the write index to 3C8h, then the values to
// 3C9h one byte after the other, as REP OUTSB does.
void load_dac_block(pc::Machine& machine, uint8_t first, std::span<const uint8_t> values);

}  // namespace toolkit
