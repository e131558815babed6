#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/output/bounded_queue.h"
#include "app/stop_signals.h"
#include "pc/sinks.h"

namespace app {

// Writes a video file with sound through the ffmpeg program, started at open: frames go to it
// at a small native size on one pipe, written by a thread of their own, and the sound on
// another, so that neither stream waits on the other; ffmpeg scales the picture up sharply and
// writes the file as they come: H.264 at 4:2:0 in the Main profile, which every common player
// and hardware decoder plays. ffmpeg runs in a process group of its own, and that group ends
// with the encoder: no ffmpeg outlives it, whatever ended it.
class VideoEncoder {
  public:
    // Every mode the show uses (320 x 200, 320 x 400, 320 x 100) fits this by repeating rows.
    static constexpr int kCanvasWidth = 320;
    static constexpr int kCanvasHeight = 400;
    // The file's picture: every canvas pixel a block of 4 x 2, so that no 2 x 2 block of
    // 4:2:0 colour straddles two pixels and every colour is kept; its pixels are shown 5:6
    // wide, the whole at 4:3.
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 800;
    static constexpr int kPixelAspectNum = 5;
    static constexpr int kPixelAspectDen = 6;

    static_assert(kWidth % (2 * kCanvasWidth) == 0 && kHeight % (2 * kCanvasHeight) == 0);
    static_assert(kWidth * kPixelAspectNum * 3 == kHeight * kPixelAspectDen * 4);

    // On a stop signal a wait on ffmpeg (for room in a pipe, for its end) ends ffmpeg at once
    // and fails, rather than waiting on.
    VideoEncoder() = default;
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // `fps_num / fps_den` is the frame rate; returns false with error() set on failure. Errors
    // name the file `shown_as` when given (the file `out` stands in for). With `stream_fd`, the
    // video goes to that open descriptor as a stream instead, in the format `out` names.
    bool open(const std::filesystem::path& out, int64_t fps_num, int64_t fps_den, int audio_rate,
              const std::filesystem::path& shown_as = {}, int stream_fd = -1);
    bool write_frame(const pc::Frame& frame);
    // The previous frame once more (black before the first).
    bool repeat_frame();
    bool write_audio(const std::vector<int16_t>& interleaved);
    // Ends both streams and waits for ffmpeg; false with its own message in error() when it
    // failed, when a frame could not be handed to it, or on a stop.
    bool close();
    // Ends ffmpeg at once; what it wrote is the caller's to remove.
    void abort();
    const std::string& error() const { return error_; }

  private:
    // Frames on their way to ffmpeg: enough to carry the picture over the sound's latency.
    static constexpr size_t kQueuedFrames = 32;

    void write_frames();
    void read_log();
    bool write_to_ffmpeg(int fd, const uint8_t* bytes, size_t size);
    bool giving_up() const { return giving_up_ || stop_requested(); }
    bool fail_from_ffmpeg();
    int end_streams(bool drop_frames);
    int wait_for_ffmpeg();

    std::filesystem::path out_;
    std::vector<uint8_t> canvas_;
    std::vector<uint8_t> sound_bytes_;
    int video_fd_ = -1;
    int audio_fd_ = -1;
    int log_fd_ = -1;
    int child_pid_ = -1;
    std::atomic<bool> giving_up_{false};  // the frames still to write are not wanted
    std::atomic<bool> ffmpeg_gone_{false};
    BoundedQueue<std::vector<uint8_t>> frames_{kQueuedFrames};
    std::atomic<bool> frames_failed_{false};
    std::thread frame_writer_;
    std::thread log_reader_;
    std::string log_;
    std::string error_;
};

}  // namespace app
