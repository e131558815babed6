#include "app/options.h"

#include <charconv>
#include <functional>
#include <map>

namespace app {

namespace {

std::string common_help() {
    return "  --sound gus|lpt      the music host: gus (wavetable card, default) or lpt\n"
           "                       (software mixing to the parallel-port DAC)\n"
           "  --module FILE        play another module file instead of the built-in one\n"
           "  --from RUN:TICK      start at a music tick (main:0 to main:" +
           std::to_string(kMainRunTicks) + ", credits:0 to\n" +
           "                       credits:" + std::to_string(kCreditsRunTicks) +
           "); the time before it runs at full speed\n"
           "                       without being shown\n"
           "  --to RUN:TICK        stop at a music tick\n"
           "  --gus-port PORT      the card's base port, 210h to 260h (default 220h)\n"
           "  --help               this text\n";
}

std::string verb_help(Verb verb) {
    switch (verb) {
        case Verb::Play:
            return "usage: retrace play [options]\n"
                   "Plays the show in a window with sound, in real time.\n"
                   "Keys: Esc quits, F11 or Alt+Enter toggles full screen, Space pauses.\n\n"
                   "options:\n" +
                   common_help();
        case Verb::Render:
            return "usage: retrace render [--out FILE.mp4|FILE.mkv] [--frames DIR] [--wav FILE] "
                   "[options]\n"
                   "Renders the show headless, as fast as the machine can; the output is the\n"
                   "same on every run.\n\n"
                   "  --out FILE           a video file with sound (mp4 or mkv, by extension)\n"
                   "  --frames DIR         one PNG per frame into DIR\n"
                   "  --wav FILE           the sound alone\n" +
                   common_help();
        case Verb::Shot:
            return "usage: retrace shot --at RUN:TICK --out FILE.png [options]\n"
                   "Saves the picture on the screen at a music tick.\n\n"
                   "  --at RUN:TICK        the tick, e.g. main:3000 or credits:1200\n"
                   "  --out FILE.png       where to write the picture\n" +
                   common_help();
    }
    return {};
}

ParseResult fail(const std::string& text, std::optional<Verb> verb) {
    ParseResult r;
    r.message = "retrace: " + text + "\n" + "Try 'retrace " +
                (verb ? std::string(verb == Verb::Play     ? "play"
                                    : verb == Verb::Render ? "render"
                                                           : "shot") +
                            " "
                      : std::string()) +
                "--help'.\n";
    r.exit_code = 2;
    return r;
}

std::optional<uint16_t> parse_port(const std::string& text) {
    std::string digits = text;
    int base = 10;
    if (digits.size() > 2 && (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0)) {
        digits = digits.substr(2);
        base = 16;
    } else if (!digits.empty() && (digits.back() == 'h' || digits.back() == 'H')) {
        digits.pop_back();
        base = 16;
    }
    unsigned value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    if (value < 0x210 || value > 0x260 || (value & 0xF) != 0) return std::nullopt;
    return uint16_t(value);
}

}  // namespace

std::string usage(std::optional<Verb> verb) {
    if (verb) return verb_help(*verb);
    return "usage: retrace VERB [options]\n"
           "A real-time VGA show with tracker music, on an emulated PC.\n\n"
           "verbs:\n"
           "  play     show it in a window with sound\n"
           "  render   render it headless to a video file, PNG frames or a WAV file\n"
           "  shot     save the picture at one music tick as PNG\n\n"
           "'retrace VERB --help' tells more.\n";
}

ParseResult parse_options(const std::vector<std::string>& args) {
    if (args.empty()) return fail("no verb given (play, render or shot)", std::nullopt);
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        ParseResult r;
        r.message = usage(std::nullopt);
        return r;
    }
    Options o;
    if (args[0] == "play")
        o.verb = Verb::Play;
    else if (args[0] == "render")
        o.verb = Verb::Render;
    else if (args[0] == "shot")
        o.verb = Verb::Shot;
    else
        return fail("unknown verb '" + args[0] + "' (play, render or shot)", std::nullopt);
    const Verb verb = o.verb;

    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            ParseResult r;
            r.message = usage(verb);
            return r;
        }
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        auto point = [&](std::optional<RunPoint>& out) -> std::optional<ParseResult> {
            if (!value(v)) return fail(arg + " needs RUN:TICK", verb);
            out = parse_run_point(v);
            if (!out)
                return fail("bad point '" + v + "' for " + arg +
                                " (want main:0 to main:" + std::to_string(kMainRunTicks) +
                                " or credits:0 to credits:" + std::to_string(kCreditsRunTicks) +
                                ")",
                            verb);
            RunPoint last{out->run, last_tick(out->run)};
            if (before(last, *out))
                return fail(arg + " " + v + " is past the end of the " + run_name(out->run) +
                                " run, whose last tick is " + to_string(last),
                            verb);
            return std::nullopt;
        };
        if (arg == "--sound") {
            if (!value(v)) return fail("--sound needs gus or lpt", verb);
            if (v == "gus")
                o.sound = Sound::Gus;
            else if (v == "lpt")
                o.sound = Sound::Lpt;
            else
                return fail("unknown sound '" + v + "' (gus or lpt)", verb);
        } else if (arg == "--module") {
            if (!value(v)) return fail("--module needs a file", verb);
            o.module = v;
        } else if (arg == "--from") {
            if (auto e = point(o.from)) return *e;
        } else if (arg == "--to") {
            if (auto e = point(o.to)) return *e;
        } else if (arg == "--gus-port") {
            if (!value(v)) return fail("--gus-port needs a port", verb);
            auto port = parse_port(v);
            if (!port) return fail("bad port '" + v + "' (210h, 220h ... 260h)", verb);
            o.gus_port = *port;
        } else if (arg == "--out" && verb != Verb::Play) {
            if (!value(v)) return fail("--out needs a file", verb);
            if (verb == Verb::Render)
                o.video_out = v;
            else
                o.shot_out = v;
        } else if (arg == "--frames" && verb == Verb::Render) {
            if (!value(v)) return fail("--frames needs a directory", verb);
            o.frames_dir = v;
        } else if (arg == "--wav" && verb == Verb::Render) {
            if (!value(v)) return fail("--wav needs a file", verb);
            o.wav_out = v;
        } else if (arg == "--at" && verb == Verb::Shot) {
            if (auto e = point(o.at)) return *e;
        } else {
            return fail("unknown option '" + arg + "'", verb);
        }
    }

    if (verb == Verb::Render) {
        if (!o.video_out && !o.frames_dir && !o.wav_out)
            return fail("render needs --out, --frames or --wav", verb);
        if (o.video_out) {
            auto ext = o.video_out->extension().string();
            if (ext != ".mp4" && ext != ".mkv") return fail("--out must end in .mp4 or .mkv", verb);
        }
    }
    if (verb == Verb::Shot) {
        if (!o.at) return fail("shot needs --at RUN:TICK", verb);
        if (!o.shot_out) return fail("shot needs --out FILE.png", verb);
    }
    if (o.from && o.to && !before(*o.from, *o.to)) return fail("--to must come after --from", verb);
    ParseResult r;
    r.options = o;
    return r;
}

}  // namespace app
