#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <thread>

#include "app/audio_resampler.h"
#include "app/show.h"
#include "app/verbs.h"
#include "app/window.h"

namespace app {

namespace {

using WallClock = std::chrono::steady_clock;

// The sound is queued this far ahead of the speakers, and every picture is held back as long,
// so picture and sound meet; small, but enough to absorb a slow frame.
constexpr std::chrono::milliseconds kLatency{80};

bool have_display() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

WallClock::duration virtual_span(pc::Ticks t) {
    return std::chrono::duration_cast<WallClock::duration>(
        std::chrono::duration<double>(pc::to_seconds(t)));
}

// Paces the machine against the wall clock and shows each frame when its sound is heard.
class Player {
  public:
    Player(Show& show, Window& window) : show_(show), window_(window) {}

    void on_frame(const pc::Frame& frame) {
        if (!resampler_) start(frame.time);
        WallClock::time_point produced = wall_origin_ + virtual_span(frame.time - origin_);
        pending_.push_back({frame, produced + kLatency});
        // The machine may run no further ahead of the wall clock than this frame.
        while (!stopped_) {
            handle_input();
            show_due_frames();
            if (paused_) {
                hold(std::chrono::milliseconds(15));
                continue;
            }
            auto now = WallClock::now();
            if (now >= produced + (wall_shift_)) break;
            std::this_thread::sleep_for(std::min<WallClock::duration>(
                produced + wall_shift_ - now, std::chrono::milliseconds(2)));
        }
    }

    void on_audio(const pc::AudioBlock& block) {
        if (!resampler_) return;
        resampler_->feed(block, sound_);
        window_.queue_sound(sound_);
        sound_.clear();
    }

  private:
    struct PendingFrame {
        pc::Frame frame;
        WallClock::time_point due;
    };

    void start(pc::Ticks origin) {
        origin_ = origin;
        wall_origin_ = WallClock::now();
        resampler_ = std::make_unique<AudioResampler>(show_.audio_source(), origin);
        // Silence ahead of the first sound: the queue then stays kLatency deep.
        std::vector<int16_t> lead(size_t(AudioResampler::kRate * kLatency.count() / 1000) * 2, 0);
        window_.queue_sound(lead);
    }

    void show_due_frames() {
        auto now = WallClock::now();
        while (!pending_.empty() && pending_.front().due + wall_shift_ <= now) {
            window_.present(pending_.front().frame);
            pending_.pop_front();
        }
    }

    void handle_input() {
        Window::Input input = window_.poll();
        if (input.quit) {
            stopped_ = true;
            show_.machine().request_stop();
        }
        if (input.toggle_pause) {
            paused_ = !paused_;
            window_.pause_sound(paused_);
        }
    }

    // Waits while paused; the time spent moves every deadline along.
    void hold(WallClock::duration span) {
        auto before = WallClock::now();
        std::this_thread::sleep_for(span);
        wall_shift_ += WallClock::now() - before;
    }

    Show& show_;
    Window& window_;
    std::unique_ptr<AudioResampler> resampler_;
    std::vector<int16_t> sound_;
    std::deque<PendingFrame> pending_;
    pc::Ticks origin_ = 0;
    WallClock::time_point wall_origin_;
    WallClock::duration wall_shift_{0};
    bool paused_ = false;
    bool stopped_ = false;
};

}  // namespace

int play_show(const Options& options) {
    if (!have_display()) {
        std::fprintf(stderr,
                     "retrace: there is no display to play on.\n"
                     "Render the show instead: retrace render --out show.mp4\n");
        return 1;
    }
    ShowSettings settings;
    if (!make_settings(options, settings)) return 1;
    Window window;
    if (!window.open("retrace")) {
        std::fprintf(stderr,
                     "retrace: cannot open a window (%s).\n"
                     "Render the show instead: retrace render --out show.mp4\n",
                     window.error().c_str());
        discard_temporary_drive(settings);
        return 1;
    }

    Show show(settings);
    PresentRange range{options.from, options.to};
    Player player(show, window);
    show.set_pixel_demand(wanted_from(options.from));
    show.set_sample_demand(wanted_from(options.from));
    show.set_audio_observer([&](const pc::AudioBlock& block) { player.on_audio(block); });
    show.set_frame_observer([&](const pc::Frame& frame, const RunPoint& point) {
        if (range.reached_end(point)) return show.machine().request_stop();
        if (range.reached_start(point)) player.on_frame(frame);
    });
    show.run();
    discard_temporary_drive(settings);
    return report_host_failure(show) ? 1 : 0;
}

}  // namespace app
