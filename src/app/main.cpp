// retrace: plays, renders or photographs the show.
#include <cstdio>
#include <string>
#include <vector>

#include "app/guarded_run.h"
#include "app/options.h"
#include "app/verbs.h"

namespace {

int run_verb(const app::Options& options) {
    switch (options.verb) {
        case app::Verb::Play:
            return app::play_show(options);
        case app::Verb::Render:
            return app::render_show(options);
        case app::Verb::Shot:
            return app::shot_show(options);
    }
    // Reached only when the verb holds a value outside the enum, so a new verb needs its own case
    // above.
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    return app::run_guarded([&] {
        // Skips the program name, so the verb is args[0].
        std::vector<std::string> args(argv + 1, argv + argc);
        app::ParseResult parsed = app::parse_options(args);
        if (!parsed.options) {
            // Help has exit code 0 and goes to stdout, where it can be piped; a usage error goes
            // to stderr.
            std::fputs(parsed.message.c_str(), parsed.exit_code == 0 ? stdout : stderr);
            return parsed.exit_code;
        }
        return run_verb(*parsed.options);
    });
}
