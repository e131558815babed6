#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "art/grid.h"
#include "art/indexed_image.h"
#include "art/palette.h"

namespace art {

enum class ElementType { kByte, kInt16, kUint16 };

// One table or picture as it goes into a part's program image.
struct Asset {
    std::string part;  // namespace under art::, e.g. "part1"
    std::string name;  // accessor name, e.g. "flip_picture"
    ElementType type = ElementType::kByte;
    std::vector<uint8_t> bytes;  // words little-endian
};

// A picture to look at while working on the art; not part of the build's output.
struct Preview {
    std::string name;
    IndexedImage image;
    Palette palette;
};

class AssetBundle {
  public:
    void add_bytes(const std::string& part, const std::string& name, std::vector<uint8_t> bytes);
    void add_words(const std::string& part, const std::string& name,
                   std::span<const int16_t> words);
    void add_words(const std::string& part, const std::string& name,
                   std::span<const uint16_t> words);
    void add_preview(const std::string& name, IndexedImage image, const Palette& palette);

    const std::vector<Asset>& assets() const { return assets_; }
    const std::vector<Preview>& previews() const { return previews_; }
    const Asset* find(const std::string& part, const std::string& name) const;

    // Writes one .bin per asset, art_data.cpp whose assembler includes them, and
    // art_accessors.cpp with the accessors of every art/<part>.h.
    void write_sources(const std::filesystem::path& dir) const;

  private:
    std::vector<Asset> assets_;
    std::vector<Preview> previews_;
};

// Writes an indexed picture through its palette as an RGB PNG; returns false on failure.
bool write_png(const std::filesystem::path& file, const IndexedImage& image, const Palette& palette,
               int scale = 1);

}  // namespace art
