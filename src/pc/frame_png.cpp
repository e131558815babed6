#include "pc/frame_png.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <cstdio>

namespace pc {

namespace {

bool pixels_fit(const Frame& frame) {
    return frame.width > 0 && frame.height > 0 &&
           frame.rgb.size() == size_t(frame.width) * size_t(frame.height) * 3;
}

// The frame's colours in order of first use and each pixel's index into them; false when
// there are more than 256.
class ColourIndexer {
  public:
    bool index(const Frame& frame, std::vector<uint8_t>& indices) {
        size_t pixels = size_t(frame.width) * size_t(frame.height);
        indices.resize(pixels);
        const uint8_t* p = frame.rgb.data();
        uint32_t last = ~0u;
        uint8_t last_index = 0;
        for (size_t i = 0; i < pixels; ++i, p += 3) {
            uint32_t rgb = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            if (rgb != last) {
                int found = find_or_add(rgb);
                if (found < 0) return false;
                last = rgb;
                last_index = uint8_t(found);
            }
            indices[i] = last_index;
        }
        return true;
    }

    const std::vector<png_color>& palette() const { return palette_; }

  private:
    // Open addressing over 1024 slots: at most a quarter full, so probes stay short.
    static constexpr size_t kSlots = 1024;
    static constexpr uint32_t kEmpty = ~0u;

    int find_or_add(uint32_t rgb) {
        size_t slot = (rgb * 2654435761u) >> 22;
        for (;; slot = (slot + 1) & (kSlots - 1)) {
            if (keys_[slot] == rgb) return values_[slot];
            if (keys_[slot] != kEmpty) continue;
            if (palette_.size() == 256) return -1;
            keys_[slot] = rgb;
            values_[slot] = uint8_t(palette_.size());
            palette_.push_back(png_color{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
            return values_[slot];
        }
    }

    std::array<uint32_t, kSlots> keys_ = make_empty();
    std::array<uint8_t, kSlots> values_{};
    std::vector<png_color> palette_;

    static std::array<uint32_t, kSlots> make_empty() {
        std::array<uint32_t, kSlots> keys;
        keys.fill(kEmpty);
        return keys;
    }
};

void append_bytes(png_structp png, png_bytep data, size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void no_flush(png_structp) {}

// Rows of `bytes_per_pixel` bytes, either palette indices or RGB.
bool encode_rows(const Frame& frame, const uint8_t* rows, int bytes_per_pixel,
                 const std::vector<png_color>* palette, std::vector<uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, append_bytes, no_flush);
    // Flat-coloured, pixel-doubled pictures: unfiltered rows at zlib's fastest level come out
    // as small as filtered ones and several times quicker.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(frame.width), png_uint_32(frame.height), 8,
                 palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette) png_set_PLTE(png, info, palette->data(), int(palette->size()));
    png_write_info(png, info);
    size_t row_bytes = size_t(frame.width) * size_t(bytes_per_pixel);
    for (int y = 0; y < frame.height; ++y)
        png_write_row(png, const_cast<png_bytep>(rows + size_t(y) * row_bytes));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool encode_png(const Frame& frame, std::vector<uint8_t>& out) {
    out.clear();
    if (!pixels_fit(frame)) return false;
    ColourIndexer indexer;
    std::vector<uint8_t> indices;
    bool ok = indexer.index(frame, indices)
                  ? encode_rows(frame, indices.data(), 1, &indexer.palette(), out)
                  : encode_rows(frame, frame.rgb.data(), 3, nullptr, out);
    if (!ok) out.clear();
    return ok;
}

bool write_png(const Frame& frame, const std::string& path) {
    std::vector<uint8_t> png;
    if (!encode_png(frame, png)) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    return std::fclose(file) == 0 && ok;
}

}  // namespace pc
