#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/run_point.h"

namespace app {

enum class Verb { Play, Render, Shot };
enum class Sound { Gus, Lpt };

struct Options {
    Verb verb = Verb::Play;
    Sound sound = Sound::Gus;
    std::optional<std::filesystem::path> module;
    std::optional<RunPoint> from;
    std::optional<RunPoint> to;
    uint16_t gus_port = 0x220;
    // render
    std::optional<std::filesystem::path> video_out;
    std::optional<std::filesystem::path> frames_dir;
    std::optional<std::filesystem::path> wav_out;
    // shot
    std::optional<RunPoint> at;
    std::optional<std::filesystem::path> shot_out;
};

// Either options to run with, or text to print and an exit code (help or a usage error).
struct ParseResult {
    std::optional<Options> options;
    std::string message;
    int exit_code = 0;
};

// "the card host (--sound gus)" or "the mixing host (--sound lpt)", for messages.
const char* host_name(Sound sound);

ParseResult parse_options(const std::vector<std::string>& args);
std::string usage(std::optional<Verb> verb);

}  // namespace app
