#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace app {

// A file a verb is about to fill, found once, before the show runs, by what it is. A regular file
// or a new name (through any links, which stay as they are) is written into a stand-in beside it
// that takes its place only when kept, so a failed or interrupted run leaves nothing half-written
// and a file that was there stays as it was; where no stand-in can be made the claim fails. A
// device, pipe or terminal is opened once, here, and written in place as a stream: never
// emptied, never removed, never replaced.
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
    // Where a writer that opens files itself writes: the stand-in, or the stream as named.
    const std::filesystem::path& writing_path() const {
        return stand_in_.empty() ? path_ : stand_in_;
    }
    // Open for writing from the claim until kept or discarded.
    int descriptor() const { return fd_; }
    bool is_stream() const { return fd_ >= 0 && stand_in_.empty(); }
    // Writes all of the bytes; "" or the reason it could not.
    std::string write(const std::vector<uint8_t>& bytes) const;
    // Puts what was written in the file's place; "" or the reason it could not.
    std::string keep();
    void discard();

  private:
    std::string stage_beside(const std::filesystem::path& target, bool existed);

    std::filesystem::path path_;
    std::filesystem::path target_;    // the file the path leads to
    std::filesystem::path stand_in_;  // empty for a stream
    int fd_ = -1;
};

// A folder a verb fills with files of its own naming. They are written into a hidden folder
// inside it, moved in only when kept, so a failed or interrupted run leaves the folder as it
// was (or not there at all, if the claim made it).
class OutputFolder {
  public:
    OutputFolder() = default;
    ~OutputFolder() { discard(); }
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    using Replaced = std::function<bool(const std::string& name)>;

    // Makes the folder (and its parents) if need be; "" or the reason it cannot be written,
    // also when a file there that `replaced` names could not be replaced or removed.
    std::string claim(const std::filesystem::path& folder, Replaced replaced);
    const std::filesystem::path& path() const { return folder_; }
    // Where the files go until kept.
    const std::filesystem::path& writing_path() const { return staging_; }
    // Moves the files written into the folder, over those of the same name, then removes the
    // folder's files that `replaced` names and this run did not write; "" or the reason.
    std::string keep();
    void discard();

  private:
    std::string check_replaceable() const;

    Replaced replaced_;
    std::filesystem::path folder_;
    std::filesystem::path staging_;
    std::vector<std::filesystem::path> made_;  // folders the claim made, outermost first
};

// Whether two output paths lead to one file, through links or hard links, or to one new name.
bool same_output(const std::filesystem::path& a, const std::filesystem::path& b);

// Writes all of `size` bytes to the descriptor, however the system splits it; false (errno
// set) if it could not, or (EINTR) once a stop signal came while a stream's reader kept it
// waiting.
bool write_all(int fd, const void* data, size_t size);

// Writes `bytes` as the whole file; "" or the reason it could not, naming the file `shown_as`
// when given.
std::string write_whole_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                             const std::filesystem::path& shown_as = {});

// "cannot write PATH: REASON" for the error number.
std::string cannot_write(const std::filesystem::path& path, int error_number);

}  // namespace app
