#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/wav_writer.h"

namespace app {

// Writes a video file with sound through the ffmpeg program: frames go to ffmpeg on a pipe as
// they come, the sound to a temporary WAV file, and closing muxes both into the output.
class VideoEncoder {
  public:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 720;

    VideoEncoder() = default;
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // `fps_num / fps_den` is the frame rate; returns false with error() set on failure.
    bool open(const std::filesystem::path& out, int64_t fps_num, int64_t fps_den, int audio_rate);
    bool write_frame(const std::vector<uint8_t>& rgb);  // kWidth * kHeight * 3 bytes
    bool write_audio(const std::vector<int16_t>& interleaved) { return wav_.write(interleaved); }
    bool close();
    const std::string& error() const { return error_; }

  private:
    void cleanup();

    std::filesystem::path out_;
    std::filesystem::path work_dir_;
    WavWriter wav_;
    int pipe_fd_ = -1;
    int child_pid_ = -1;
    std::string error_;
};

// Runs a program with arguments (no shell) and waits; stdin from `stdin_fd` if >= 0.
// Returns the exit status, or -1 if it could not be started.
int run_program(const std::vector<std::string>& argv, int stdin_fd, int* pid_out);

}  // namespace app
