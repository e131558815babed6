#pragma once
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// A 16-bit stereo PCM WAV written as the samples come, to a descriptor the caller keeps open.
// Into a file the sizes are set when finished; into a pipe or terminal, which cannot go back,
// the header gives the largest sizes, as streaming tools write it.
class WavWriter {
  public:
    // Errors name the file `shown_as`. False with error() set if the header cannot be written.
    bool open(int fd, int rate, const std::filesystem::path& shown_as);
    bool write(const std::vector<int16_t>& interleaved);
    // Sets the sizes, where the output can go back to them; false with error() set on failure.
    bool finish();
    // Stops writing; what was written is the caller's to remove.
    void abandon() { fd_ = -1; }
    bool is_open() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

  private:
    bool fail();

    int fd_ = -1;
    off_t header_at_ = -1;  // where the header went, or -1 when the output cannot seek
    int rate_ = 0;
    uint64_t data_bytes_ = 0;
    std::filesystem::path shown_as_;
    std::vector<uint8_t> bytes_;
    std::string error_;
};

}  // namespace app
