// retrace: plays, renders or photographs the show.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/verbs.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parse_options(args);
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.exit_code == 0 ? stdout : stderr);
        return parsed.exit_code;
    }
    switch (parsed.options->verb) {
        case app::Verb::Play:
            return app::play_show(*parsed.options);
        case app::Verb::Render:
            return app::render_show(*parsed.options);
        case app::Verb::Shot:
            return app::shot_show(*parsed.options);
    }
    return 1;
}
