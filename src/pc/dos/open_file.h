#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

namespace pc::dos {

// A file or device opened for reading. Every handle that refers to it (a program's own and
// those its children inherit) shares it, position included, as DOS shares a file table entry.
class OpenFile {
  public:
    enum class Origin : uint8_t { Start = 0, Current = 1, End = 2 };

    // Nothing when the host refuses to open the file.
    static std::shared_ptr<OpenFile> open(const std::filesystem::path& host_path);
    // A standard device that has nothing to read.
    static std::shared_ptr<OpenFile> device();

    bool is_device() const { return device_; }
    uint32_t size() const { return size_; }
    uint32_t position() const { return position_; }

    // Reads up to `count` bytes from the position on and advances it; 0 at or past the end.
    uint32_t read(uint8_t* out, uint32_t count);
    // Moves the position as DOS does: 32-bit arithmetic, so a position before the start
    // wraps to one far past the end; returns the new position.
    uint32_t seek(Origin origin, uint32_t offset);

  private:
    OpenFile() = default;

    std::ifstream stream_;
    uint32_t size_ = 0;
    uint32_t position_ = 0;
    bool device_ = false;
};

}  // namespace pc::dos
