#include <cstdio>

#include "app/frame_canvas.h"
#include "app/show.h"
#include "app/verbs.h"
#include "pc/frame_png.h"

namespace app {

int shot_show(const Options& options) {
    ShowSettings settings;
    if (!make_settings(options, settings)) return 1;
    Show show(settings);
    bool taken = false, written = false;
    show.set_pixel_demand(wanted_from(options.at));
    show.set_sample_demand(nothing_wanted);
    show.set_frame_observer([&](const pc::Frame& frame, const RunPoint& point) {
        if (taken || before(point, *options.at)) return;
        taken = true;
        written = pc::write_png(display_frame(frame), *options.shot_out);
        show.machine().request_stop();
    });
    show.run();
    discard_temporary_drive(settings);
    if (!taken) {
        if (!report_host_failure(show))
            std::fprintf(stderr, "retrace: the show ended before %s\n",
                         to_string(*options.at).c_str());
        return 1;
    }
    if (!written) {
        std::fprintf(stderr, "retrace: cannot write %s\n", options.shot_out->c_str());
        return 1;
    }
    return 0;
}

}  // namespace app
