#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <thread>

#include "app/output/audio_resampler.h"
#include "app/play/play_pacer.h"
#include "app/play/sound_device.h"
#include "app/play/window.h"
#include "app/show.h"
#include "app/stop_signals.h"
#include "app/temporary_drive_guard.h"
#include "app/verbs.h"

namespace app {

namespace {

// How long a waiting thread sleeps before it looks again.
constexpr std::chrono::milliseconds kMachineNap{2};
constexpr std::chrono::milliseconds kDisplayNap{2};

// The machine's thread: runs the show, hands its frames and sound to the pacer and keeps no
// further ahead than the pacer allows. Never touches SDL.
class MachineRun {
  public:
    MachineRun(Show& show, const PresentRange& range, PlayPacer& pacer)
        : show_(show), range_(range), pacer_(pacer) {}

    void run() {
        show_.set_audio_observer([this](const pc::AudioBlock& block) { on_audio(block); });
        show_.set_frame_observer(
            [this](const pc::Frame& frame, const RunPoint& point) { on_frame(frame, point); });
        try {
            show_.run();
            if (resampler_ && !stop_) {
                // The sound goes on to the end of the last frame's period.
                resampler_->finish(show_.machine().now(), sound_);
                hand_sound();
            }
        } catch (...) {
            // The display stops on it, and the main thread throws it on once this one is joined.
            failure_ = std::current_exception();
            failed_ = true;
        }
        pacer_.finish();
    }

    void stop() { stop_ = true; }
    bool failed() const { return failed_; }
    // Throws what ended the show early, if anything did; only once the thread is joined.
    void rethrow_failure() const {
        if (failure_) std::rethrow_exception(failure_);
    }

  private:
    void on_frame(const pc::Frame& frame, const RunPoint& point) {
        if (stop_ || range_.reached_end(point)) return show_.machine().request_stop();
        if (!range_.reached_start(point)) return;
        if (!resampler_)
            resampler_ = std::make_unique<AudioResampler>(show_.audio_source(), frame.time);
        pacer_.add_frame(frame);
        while (!stop_) {
            double wait = pacer_.wait_before_running();
            if (wait <= 0) break;
            std::this_thread::sleep_for(std::min<std::chrono::duration<double>>(
                std::chrono::duration<double>(wait), kMachineNap));
        }
    }

    void on_audio(const pc::AudioBlock& block) {
        if (!resampler_) return;
        resampler_->feed(block, sound_);
        hand_sound();
    }

    void hand_sound() {
        pacer_.add_sound(sound_);
        sound_.clear();
    }

    Show& show_;
    const PresentRange& range_;
    PlayPacer& pacer_;
    std::unique_ptr<AudioResampler> resampler_;
    std::vector<int16_t> sound_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    std::exception_ptr failure_;
};

// The machine's thread, told to stop and joined however play ends, an exception too.
class MachineThread {
  public:
    explicit MachineThread(MachineRun& machine)
        : machine_(machine), thread_([&machine] { machine.run(); }) {}
    ~MachineThread() { join(); }
    MachineThread(const MachineThread&) = delete;
    MachineThread& operator=(const MachineThread&) = delete;

    void join() {
        machine_.stop();
        if (thread_.joinable()) thread_.join();
    }

  private:
    MachineRun& machine_;
    std::thread thread_;
};

// The main thread: events, and at each refresh the newest frame the pacer has for it. Returns
// the exit code: 0 at the end of the show, on a close or when the machine failed (its failure
// then says more), the shell's code for a signal.
int show_until_done(Window& window, PlayPacer& pacer, const MachineRun& machine,
                    const StopSignals& signals) {
    pc::Frame frame;
    while (!pacer.done() && !machine.failed()) {
        if (signals.pending()) return signals.exit_code();
        Window::Input input = window.poll();
        if (input.quit) return 0;
        if (input.toggle_pause) pacer.set_paused(!pacer.paused());
        if (pacer.take_frame(frame))
            window.present(frame);  // waits for the display's refresh
        else
            std::this_thread::sleep_for(kDisplayNap);
    }
    return 0;
}

}  // namespace

int play_show(const Options& options) {
    StopSignals signals;
    ShowSettings settings;
    if (!make_settings(options, settings)) return 1;
    TemporaryDriveGuard drive(settings);
    Window window;
    if (!window.open("retrace")) {
        std::fprintf(stderr,
                     "retrace: %s.\n"
                     "Render the show instead: retrace render --out show.mp4\n",
                     window.error().c_str());
        return 1;
    }

    SteadyClock clock;
    SoundDevice speakers(clock);
    SilentSound silence(clock);
    SoundQueue* sound = &speakers;
    if (!speakers.open()) {
        std::fprintf(stderr, "retrace: no sound (%s); playing silently\n",
                     speakers.error().c_str());
        sound = &silence;
    }

    Show show(settings);
    PresentRange range{options.from, options.to};
    show.set_pixel_demand(wanted_from(options.from));
    show.set_sample_demand(wanted_from(options.from));
    PlayPacer pacer(*sound, clock);
    MachineRun machine(show, range, pacer);
    MachineThread machine_thread(machine);
    int exit_code = show_until_done(window, pacer, machine, signals);
    machine_thread.join();
    machine.rethrow_failure();
    if (report_host_failure(show)) return 1;
    return signals.pending() ? signals.exit_code() : exit_code;
}

}  // namespace app
