#include <cstdio>

#include "app/output/frame_canvas.h"
#include "app/output/output_files.h"
#include "app/show.h"
#include "app/stop_signals.h"
#include "app/temporary_drive_guard.h"
#include "app/verbs.h"
#include "pc/frame_png.h"

namespace app {

int shot_show(const Options& options) {
    StopSignals signals;
    ShowSettings settings;
    if (!make_settings(options, settings)) return 1;
    TemporaryDriveGuard drive(settings);
    OutputFile picture;
    if (std::string error = picture.claim(*options.shot_out); !error.empty()) {
        // A stop signal may end the wait for a FIFO's reader.
        if (signals.pending()) return signals.exit_code();
        std::fprintf(stderr, "retrace: %s\n", error.c_str());
        return 1;
    }
    Show show(settings);
    bool taken = false;
    std::string error;
    show.set_pixel_demand(wanted_from(options.at));
    show.set_sample_demand(nothing_wanted);
    show.set_frame_observer([&](const pc::Frame& frame, const RunPoint& point) {
        if (signals.pending()) return show.machine().request_stop();
        if (taken || before(point, *options.at)) return;
        taken = true;
        std::vector<uint8_t> png;
        error = pc::encode_png(display_frame(frame), png) ? picture.write(png)
                                                          : "cannot encode the picture";
        show.machine().request_stop();
    });
    if (!signals.pending()) show.run();
    if (signals.pending()) return signals.exit_code();
    if (!taken) {
        if (!report_host_failure(show))
            std::fprintf(stderr, "retrace: the show ended before %s\n",
                         to_string(*options.at).c_str());
        return 1;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "retrace: %s\n", error.c_str());
        return 1;
    }
    if (std::string reason = picture.keep(); !reason.empty()) {
        std::fprintf(stderr, "retrace: %s\n", reason.c_str());
        return 1;
    }
    // A stop while the picture was put in place leaves it kept, and still ends as asked.
    return signals.exit_code();
}

}  // namespace app
