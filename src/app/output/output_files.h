#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// A file a verb is about to fill. Claiming it before the show runs finds a path that cannot be
// written at once, with the system's reason. The verb writes beside it, into a stand-in that
// becomes the file only when kept, so a failed or interrupted run leaves nothing half-written
// behind and a file that was there before stays as it was.
class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile() { discard(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // "" or the reason the file cannot be written.
    std::string claim(const std::filesystem::path& path);
    // The file as the user named it.
    const std::filesystem::path& path() const { return path_; }
    // Where the writer writes until the file is kept.
    const std::filesystem::path& writing_path() const { return writing_; }
    // Puts what was written in the file's place; "" or the reason it could not.
    std::string keep();
    void discard();

  private:
    std::filesystem::path path_;
    std::filesystem::path writing_;
    bool created_ = false;  // the file itself was made by the claim
    bool regular_ = false;
    bool claimed_ = false;
};

// Makes the folder (and its parents) and checks a file can be made in it; "" or the reason.
std::string claim_folder(const std::filesystem::path& folder);

// Writes all of `size` bytes to the descriptor, however the system splits it; false (errno
// set) if it could not.
bool write_all(int fd, const void* data, size_t size);

// Writes `bytes` as the whole file; "" or the reason it could not, naming the file `shown_as`
// when given.
std::string write_whole_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                             const std::filesystem::path& shown_as = {});

// "cannot write PATH: REASON" for the error number.
std::string cannot_write(const std::filesystem::path& path, int error_number);

}  // namespace app
