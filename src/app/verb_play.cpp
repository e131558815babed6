#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/audio_resampler.h"
#include "app/show.h"
#include "app/verbs.h"
#include "app/window.h"

namespace app {

namespace {

using WallClock = std::chrono::steady_clock;

// How far the sound runs ahead of the speakers: small, but enough to absorb a slow frame.
constexpr double kSoundLead = 0.08;

bool have_display() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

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
    std::unique_ptr<AudioResampler> resampler;
    std::vector<int16_t> sound;
    pc::Ticks origin = 0;
    WallClock::time_point wall_origin;
    bool paused = false;

    show.set_audio_observer([&](const pc::AudioBlock& block) {
        if (!resampler) return;
        resampler->feed(block, sound);
        window.queue_sound(sound);
        sound.clear();
    });
    show.set_frame_observer([&](const pc::Frame& frame, const RunPoint& point) {
        if (range.reached_end(point)) {
            show.machine().request_stop();
            return;
        }
        if (!range.reached_start(point)) return;
        if (!resampler) {
            resampler = std::make_unique<AudioResampler>(show.audio_source(), frame.time);
            origin = frame.time;
            wall_origin = WallClock::now() + std::chrono::duration_cast<WallClock::duration>(
                                                 std::chrono::duration<double>(kSoundLead));
        }
        window.present(frame);
        // Pace the virtual clock against the wall clock, handling keys while we wait.
        auto due =
            wall_origin + std::chrono::duration_cast<WallClock::duration>(
                              std::chrono::duration<double>(pc::to_seconds(frame.time - origin)));
        for (;;) {
            Window::Input input = window.poll();
            if (input.quit) {
                show.machine().request_stop();
                return;
            }
            if (input.toggle_pause) {
                paused = !paused;
                window.pause_sound(paused);
            }
            if (paused) {
                auto before_sleep = WallClock::now();
                std::this_thread::sleep_for(std::chrono::milliseconds(15));
                auto slept = WallClock::now() - before_sleep;
                wall_origin += slept;
                due += slept;
                continue;
            }
            auto now = WallClock::now();
            if (now >= due) break;
            std::this_thread::sleep_for(
                std::min<WallClock::duration>(due - now, std::chrono::milliseconds(5)));
        }
    });
    show.run();
    discard_temporary_drive(settings);
    return 0;
}

}  // namespace app
