#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// A file a verb is about to fill. Claiming it before the show runs finds a path that cannot be
// written at once, with the system's reason; unless kept, it is removed again, so a failed or
// interrupted run leaves nothing half-written behind.
class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile() { discard(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the file (emptying one that is there); "" or the reason it cannot be written.
    std::string claim(const std::filesystem::path& path);
    const std::filesystem::path& path() const { return path_; }
    void keep() { claimed_ = false; }
    void discard();

  private:
    std::filesystem::path path_;
    bool claimed_ = false;
};

// Makes the folder (and its parents) and checks a file can be made in it; "" or the reason.
std::string claim_folder(const std::filesystem::path& folder);

// Writes all of `size` bytes to the descriptor, however the system splits it; false (errno
// set) if it could not.
bool write_all(int fd, const void* data, size_t size);

// Writes `bytes` as the whole file; "" or the reason it could not.
std::string write_whole_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// "cannot write PATH: REASON" for the error number.
std::string cannot_write(const std::filesystem::path& path, int error_number);

}  // namespace app
