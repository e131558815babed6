#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/run_point.h"
#include "pc/machine.h"

namespace app {

struct ShowSettings {
    Sound sound = Sound::Gus;
    uint16_t gus_port = 0x220;
    std::filesystem::path drive_root;         // the directory DOS maps
    std::string module_name = "RETRACE.MOD";  // the module's DOS name on that drive
    bool drive_is_temporary = false;          // made for --module; removed afterwards
};

// Removes a drive made for --module.
void discard_temporary_drive(const ShowSettings& settings);

// The emulated PC with every program of the show registered, and the two host runs: the main
// show (the sequencer under a host) and the credits (under a second host run, so the screen
// carries over and the music clock starts again from 0).
class Show {
  public:
    explicit Show(const ShowSettings& settings);

    pc::Machine& machine() { return *machine_; }
    int audio_source() const;

    using FrameObserver = std::function<void(const pc::Frame&, const RunPoint&)>;
    void set_frame_observer(FrameObserver observer) { frame_observer_ = std::move(observer); }
    void set_audio_observer(pc::AudioSink observer) { audio_observer_ = std::move(observer); }

    // Which points of the show the observers take output from; what nobody takes need not be
    // made, and nothing else changes. A frame at a point the pixel demand does not want reaches
    // the frame observer without pixels. Samples are made as wanted from a little before a
    // point the sample demand wants (an interpolating consumer gets the sample before its
    // first) up to the first frame at a point it does not want; with a sample demand, only
    // the host's own device (audio_source()) is taken. Without a demand, all is.
    using Demand = std::function<bool(const RunPoint&)>;
    void set_pixel_demand(Demand wanted) { pixel_demand_ = std::move(wanted); }
    void set_sample_demand(Demand wanted);

    // Runs the main show and then the credits. Returns false when a stop or the music host's
    // refusal ended it early.
    bool run();
    // What the music host printed when it would not play the module (it prints nothing
    // otherwise); the show then ends with that run.
    const std::optional<std::string>& host_failure() const { return host_failure_; }
    // The music clock right now, read without touching the machine's time.
    RunPoint point_now();

  private:
    void on_frame(const pc::Frame& frame);
    bool host_refused();
    bool pixels_wanted();
    void update_sample_demand(const RunPoint& point);

    ShowSettings settings_;
    std::unique_ptr<pc::Machine> machine_;
    FrameObserver frame_observer_;
    pc::AudioSink audio_observer_;
    Demand pixel_demand_;
    Demand sample_demand_;
    Run run_ = Run::Main;
    pc::FarPtr idle_clock_vector_;
    RunPoint last_point_;
    std::string console_text_;
    std::optional<std::string> host_failure_;
};

// Says on stderr which music host could not load the module, in the host's own words and what
// they mean, when that is what ended the show; true if it did.
bool report_host_failure(const Show& show);

// Demands for the usual cases: everything from a point on (from the start without one), and
// nothing at all.
Show::Demand wanted_from(std::optional<RunPoint> from);
inline bool nothing_wanted(const RunPoint&) {
    return false;
}

// Where the built-in drive (with the default module) is: beside the executable.
std::filesystem::path default_drive_root();

}  // namespace app
