/*
 * Turns the command line into an Options value, or into a text to print with an exit code. One
 * table describes the options: its entries say which verbs take an option, how --help shows it and
 * which function stores its value. The parser and the help text both read that table, so they
 * cannot disagree about what exists. Values are checked one at a time as they are read; rules that
 * involve several options wait until all of them are in, because options may come in any order.
 */
#include "app/options.h"

#include <charconv>
#include <functional>
#include <map>
#include <string_view>

namespace app {

namespace {

// Which verbs take an option, as bits.
using VerbSet = uint8_t;
// Each verb has a bit of its own, so that one table entry can serve several. A new verb needs an
// unused bit here, a place in kAllVerbs and a case in bit().
constexpr VerbSet kPlay = 1, kRender = 2, kShot = 4;
constexpr VerbSet kAllVerbs = kPlay | kRender | kShot;

VerbSet bit(Verb verb) {
    switch (verb) {
        case Verb::Play:
            return kPlay;
        case Verb::Render:
            return kRender;
        case Verb::Shot:
            return kShot;
    }
    // No bits: a value outside the enum matches no table entry.
    return 0;
}

const char* verb_name(Verb verb) {
    switch (verb) {
        case Verb::Play:
            return "play";
        case Verb::Render:
            return "render";
        case Verb::Shot:
            return "shot";
    }
    return "";
}

// Takes an option's value into the options; an error text when the value is no good.
using TakeValue = std::function<std::string(Options&, const std::string& value)>;

// One option as one or more verbs take it. The same name may have one entry per verb where
// it means something else there (--out).
struct OptionEntry {
    std::string name;        // with its dashes
    std::string value_name;  // empty: the option takes no value
    VerbSet verbs;
    std::vector<std::string> help;  // one line each, as shown by --help
    TakeValue take;
};

// Reads hexadecimal as 0x220 or 220h, and anything else as decimal. "220h" loses its h and is read
// in base 16 as 0x220; "544" is the same port in decimal. A bare "220" is decimal 220, or 0xDC,
// which lies below the range and is refused.
std::optional<uint16_t> parse_port(const std::string& text) {
    std::string digits = text;
    int base = 10;
    // The size test keeps a bare "0x" out of this branch; it is then read as decimal and refused
    // at the x. Only one marker is removed, so "0x220h" fails on its last letter.
    if (digits.size() > 2 && (digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0)) {
        digits = digits.substr(2);
        base = 16;
    } else if (!digits.empty() && (digits.back() == 'h' || digits.back() == 'H')) {
        digits.pop_back();
        base = 16;
    }
    unsigned value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // Stopping before the end means stray characters, as in "220x". A number too large for
    // unsigned comes back as an error, not as a wrapped value.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    // The low four bits must be zero, which leaves 0x210, 0x220 and so on up to 0x260; 0x225 is
    // refused.
    if (value < 0x210 || value > 0x260 || (value & 0xF) != 0) return std::nullopt;
    return uint16_t(value);
}

std::string range_text() {
    return "main:0 to main:" + std::to_string(kMainRunTicks) +
           " or credits:0 to credits:" + std::to_string(kCreditsRunTicks);
}

// Reads RUN:TICK for `option` into `out`; an error text when it names no point of the show.
std::string take_point(const std::string& option, const std::string& text,
                       std::optional<RunPoint>& out) {
    // The field is written before the point is checked, so after an error it may be empty or hold
    // a refused point. That does no harm, as parse_options drops the whole Options on any error.
    out = parse_run_point(text);
    if (!out) return "bad point '" + text + "' for " + option + " (want " + range_text() + ")";
    // The limit is that of the run the point names, so a credits point is measured against the
    // length of the credits and not of the main run.
    RunPoint last{out->run, last_tick(out->run)};
    if (before(last, *out))
        return option + " " + text + " is past the end of the " + run_name(out->run) +
               " run, whose last tick is " + to_string(last);
    return {};
}

// The pointer to member lets one reader serve --at, --from and --to. The name is captured by value
// because the returned function lives on in the static table, long after this call.
TakeValue point_into(std::string option, std::optional<RunPoint> Options::*field) {
    return [option, field](Options& o, const std::string& v) {
        return take_point(option, v, o.*field);
    };
}

// Stores the text as a path without looking at it; check_whole tests the extensions, and an empty
// value never gets this far.
TakeValue path_into(std::optional<std::filesystem::path> Options::*field) {
    return [field](Options& o, const std::string& v) {
        o.*field = v;
        // The type is spelled out because a lambda cannot deduce its return type from empty
        // braces.
        return std::string();
    };
}

std::string take_sound(Options& o, const std::string& v) {
    if (v == "gus")
        o.sound = Sound::Gus;
    else if (v == "lpt")
        o.sound = Sound::Lpt;
    else
        return "unknown sound '" + v + "' (gus or lpt)";
    return {};
}

std::string take_gus_port(Options& o, const std::string& v) {
    auto port = parse_port(v);
    if (!port) return "bad port '" + v + "' (210h, 220h ... 260h)";
    o.gus_port = *port;
    return {};
}

// Used by both the table and the parser, which tells the help option from others by this name.
constexpr const char* kHelp = "--help";

// Every option, in the order --help lists them: the verb's own first, then the common ones.
const std::vector<OptionEntry>& option_table() {
    // Built on the first call and kept until the program ends, so the pointers find_option returns
    // stay valid. An entry with an empty value_name may have a null take, as --help does, because
    // the parser handles such entries before it calls take.
    static const std::vector<OptionEntry> table = {
        {"--out",
         "FILE",
         kRender,
         {"a video file with sound (mp4 or mkv, by extension)"},
         path_into(&Options::video_out)},
        {"--frames",
         "DIR",
         kRender,
         {"one PNG per frame into DIR"},
         path_into(&Options::frames_dir)},
        {"--wav", "FILE", kRender, {"the sound alone"}, path_into(&Options::wav_out)},
        {"--at",
         "RUN:TICK",
         kShot,
         {"the tick, e.g. main:3000 or credits:1200"},
         point_into("--at", &Options::at)},
        {"--out", "FILE.png", kShot, {"where to write the picture"}, path_into(&Options::shot_out)},
        {"--sound",
         "gus|lpt",
         kAllVerbs,
         {"the music host: gus (wavetable card, default) or lpt",
          "(software mixing to the parallel-port DAC)"},
         take_sound},
        {"--module",
         "FILE",
         kAllVerbs,
         {"play another module file instead of the built-in one"},
         path_into(&Options::module)},
        {"--from",
         "RUN:TICK",
         kPlay | kRender,
         {"start at a music tick (main:0 to main:" + std::to_string(kMainRunTicks) +
              ", credits:0 to",
          "credits:" + std::to_string(kCreditsRunTicks) +
              "); the time before it runs at full speed",
          "without being shown"},
         point_into("--from", &Options::from)},
        {"--to",
         "RUN:TICK",
         kPlay | kRender,
         {"stop at a music tick"},
         point_into("--to", &Options::to)},
        {"--gus-port",
         "PORT",
         kAllVerbs,
         {"the card's base port, 210h to 260h (default 220h);", "only with --sound gus"},
         take_gus_port},
        {kHelp, "", kAllVerbs, {"this text"}, nullptr},
    };
    return table;
}

// Entries that share a name must have no verb in common, since the first match wins. "--out" gives
// the video entry for render, the picture entry for shot and null for play.
const OptionEntry* find_option(const std::string& name, Verb verb) {
    for (const OptionEntry& entry : option_table())
        if (entry.name == name && (entry.verbs & bit(verb))) return &entry;
    return nullptr;
}

// Ignores the verb. Once find_option has failed, this separates an option of another verb ("play
// takes no --wav") from a misspelt one.
bool is_known_option(const std::string& name) {
    for (const OptionEntry& entry : option_table())
        if (entry.name == name) return true;
    return false;
}

// Options are listed with their help from this column on.
constexpr size_t kHelpColumn = 23;

// Puts the option and its value name in front of the first help line and indents the rest to the
// same column. "  --out FILE" is 12 characters long, so 11 spaces follow it. A head of 23 or more
// would get a line to itself, so that at least one space always parts the two columns.
std::string option_help(const OptionEntry& entry) {
    std::string head = "  " + entry.name;
    if (!entry.value_name.empty()) head += " " + entry.value_name;
    std::string text;
    const std::string indent(kHelpColumn, ' ');
    for (const std::string& line : entry.help) {
        // Empty text marks the first help line. An entry without help lines would return nothing
        // and so be missing from the listing.
        if (text.empty() && head.size() < kHelpColumn)
            text = head + std::string(kHelpColumn - head.size(), ' ');
        else if (text.empty())
            text = head + "\n" + indent;
        else
            text += indent;
        text += line + "\n";
    }
    return text;
}

// Holds only the fixed text; verb_help adds the options from the table.
std::string verb_intro(Verb verb) {
    switch (verb) {
        case Verb::Play:
            return "usage: retrace play [options]\n"
                   "Plays the show in a window with sound, in real time.\n"
                   "Keys: Esc quits, F11 or Alt+Enter toggles full screen, Space pauses.\n";
        case Verb::Render:
            return "usage: retrace render [--out FILE.mp4|FILE.mkv] [--frames DIR] [--wav FILE] "
                   "[options]\n"
                   "Renders the show headless, as fast as the machine can; the output is the\n"
                   "same on every run. At least one of --out, --frames and --wav is needed.\n"
                   "\n"
                   "The video is H.264 at 4:2:0 in the Main profile, which every common player\n"
                   "and hardware decoder plays: 1280x800, each pixel a sharp block of 4x2 so\n"
                   "that no colour is lost, with pixels shown 5:6 wide, so the picture is 4:3\n"
                   "as on the monitor; an mp4 has AAC sound and its index at the front, so a\n"
                   "browser starts playing at once, an mkv FLAC sound. Frames are 640x400 PNG.\n"
                   "From the start of the show the video and the frames begin with black\n"
                   "lead-in frames, so that frame 0 and the sound's first sample are one instant.\n"
                   "\n"
                   "An interrupted or failed render leaves every output as it was. After a whole\n"
                   "render the frames folder holds exactly this run's frames: frame files of an\n"
                   "earlier run are removed, other files are left alone. A device or pipe as an\n"
                   "output is written as a stream (a WAV then has a streaming header).\n";
        case Verb::Shot:
            return "usage: retrace shot --at RUN:TICK --out FILE.png [options]\n"
                   "Saves the picture on the screen at a music tick.\n";
    }
    return {};
}

std::string verb_help(Verb verb) {
    std::string text =
        verb_intro(verb) + "\noptions (each at most once, as --opt VALUE or --opt=VALUE):\n";
    // The verb filter also picks the right one of the two --out entries.
    for (const OptionEntry& entry : option_table())
        if (entry.verbs & bit(verb)) text += option_help(entry);
    return text;
}

// The options stay empty, which is how main knows there is nothing to run. With a verb the hint
// reads "Try 'retrace render --help'", without one "Try 'retrace --help'".
ParseResult fail(const std::string& text, std::optional<Verb> verb) {
    ParseResult r;
    r.message = "retrace: " + text + "\n" + "Try 'retrace " +
                (verb ? std::string(verb_name(*verb)) + " " : std::string()) + "--help'.\n";
    r.exit_code = 2;
    return r;
}

// The exit code keeps its default of 0, which sends the text to stdout in main.
ParseResult help(std::optional<Verb> verb) {
    ParseResult r;
    r.message = usage(verb);
    return r;
}

std::string needs_text(const OptionEntry& entry) {
    return entry.name + " needs " + entry.value_name;
}

// What the verb and the chosen host need of the options as a whole; an error text if not met.
std::string check_whole(const Options& o, const std::map<std::string, std::string>& given) {
    // Asks the map of given options because gus_port has a default: the field alone cannot show
    // whether the user set it. Testing here rather than in take_gus_port also catches --gus-port
    // before --sound lpt.
    if (o.sound == Sound::Lpt && given.count("--gus-port"))
        return "--gus-port is for the card host (--sound gus); the mixing host (--sound lpt) "
               "uses no card";
    if (o.verb == Verb::Render) {
        // One output is enough, and the three can be combined freely.
        if (!o.video_out && !o.frames_dir && !o.wav_out)
            return "render needs --out, --frames or --wav";
        if (o.video_out) {
            auto ext = o.video_out->extension().string();
            // The comparison is exact, so "show.MP4" is refused. So is a file named just ".mp4",
            // since a path takes a leading dot as part of the name and has no extension there.
            if (ext != ".mp4" && ext != ".mkv") return "--out must end in .mp4 or .mkv";
        }
    }
    if (o.verb == Verb::Shot) {
        if (!o.at) return "shot needs --at RUN:TICK";
        if (!o.shot_out) return "shot needs --out FILE.png";
        if (o.shot_out->extension() != ".png") return "--out must end in .png";
    }
    // Needs both points; with only one there is nothing to compare.
    if (o.from && o.to && !before(*o.from, *o.to)) return "--to must come after --from";
    return {};
}

std::optional<Verb> parse_verb(const std::string& word) {
    if (word == "play") return Verb::Play;
    if (word == "render") return Verb::Render;
    if (word == "shot") return Verb::Shot;
    return std::nullopt;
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

const char* host_name(Sound sound) {
    return sound == Sound::Gus ? "the card host (--sound gus)" : "the mixing host (--sound lpt)";
}

// Reads from left to right and stops at the first error or request for help, so "render --bad
// --help" reports --bad.
ParseResult parse_options(const std::vector<std::string>& args) {
    if (args.empty()) return fail("no verb given (play, render or shot)", std::nullopt);
    // The bare word "help" counts only in first place; after a verb it is an unexpected argument.
    if (args[0] == kHelp || args[0] == "-h" || args[0] == "help") return help(std::nullopt);
    std::optional<Verb> parsed_verb = parse_verb(args[0]);
    if (!parsed_verb)
        return fail("unknown verb '" + args[0] + "' (play, render or shot)", std::nullopt);
    const Verb verb = *parsed_verb;
    Options o;
    o.verb = verb;

    // Keeps the values as well as the names, so that a repeated option can be reported with both.
    std::map<std::string, std::string> given;  // option name -> its value
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h") return help(verb);
        // A lone "--" is no separator here: like a lone "-", it is reported as an unknown option.
        if (arg.rfind("--", 0) != 0 || arg == "--") {
            if (arg.rfind("-", 0) == 0) return fail("unknown option '" + arg + "'", verb);
            return fail("unexpected argument '" + arg + "'", verb);
        }
        // Only the first equals sign splits, so "--out=a=b.mp4" has the value "a=b.mp4". Without
        // one, equals is npos and substr returns the whole argument.
        size_t equals = arg.find('=');
        std::string name = arg.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos) value = arg.substr(equals + 1);

        const OptionEntry* entry = find_option(name, verb);
        if (!entry) {
            if (is_known_option(name))
                return fail(std::string(verb_name(verb)) + " takes no " + name, verb);
            return fail("unknown option '" + name + "'", verb);
        }
        if (entry->value_name.empty()) {
            if (value) return fail(name + " takes no value", verb);
            if (name == kHelp) return help(verb);
            continue;
        }
        if (!value) {
            if (i + 1 >= args.size()) return fail(needs_text(*entry), verb);
            // The next argument is the value whatever it looks like, even with a leading dash.
            // Moving i on keeps the loop from reading it again as an option.
            value = args[++i];
        }
        // Covers both "--out=" and an empty argument after --out.
        if (value->empty()) return fail(needs_text(*entry), verb);
        // Comes before take, so that a second value cannot replace the first.
        if (auto earlier = given.find(name); earlier != given.end())
            return fail(name + " given twice ('" + earlier->second + "', then '" + *value +
                            "'); give it once",
                        verb);
        given[name] = *value;
        if (std::string error = entry->take(o, *value); !error.empty()) return fail(error, verb);
    }

    if (std::string error = check_whole(o, given); !error.empty()) return fail(error, verb);
    ParseResult r;
    r.options = o;
    return r;
}

}  // namespace app
