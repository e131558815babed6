#include <cstdio>
#include <fstream>

#include "app/show.h"
#include "app/verbs.h"

namespace app {

namespace {

// A private drive holding only the chosen module, under a short DOS name.
bool stage_module(const std::filesystem::path& module, std::filesystem::path& drive) {
    std::ifstream in(module, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "retrace: cannot read the module '%s'\n", module.c_str());
        return false;
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "retrace-drive-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        std::fprintf(stderr, "retrace: cannot create a drive directory for the module\n");
        return false;
    }
    drive = buf.data();
    std::ofstream out(drive / "MODULE.MOD", std::ios::binary);
    out << in.rdbuf();
    if (!out) {
        std::error_code ec;
        std::filesystem::remove_all(drive, ec);
        std::fprintf(stderr, "retrace: cannot copy the module '%s'\n", module.c_str());
        return false;
    }
    return true;
}

}  // namespace

void discard_temporary_drive(const ShowSettings& settings) {
    if (!settings.drive_is_temporary) return;
    std::error_code ec;
    std::filesystem::remove_all(settings.drive_root, ec);
}

bool make_settings(const Options& options, ShowSettings& settings) {
    settings.sound = options.sound;
    settings.gus_port = options.gus_port;
    if (options.module) {
        if (!stage_module(*options.module, settings.drive_root)) return false;
        settings.module_name = "MODULE.MOD";
        settings.drive_is_temporary = true;
        return true;
    }
    settings.drive_root = default_drive_root();
    settings.module_name = "RETRACE.MOD";
    if (!std::filesystem::exists(settings.drive_root / settings.module_name)) {
        std::fprintf(stderr, "retrace: the built-in module is missing from %s (rebuild)\n",
                     settings.drive_root.c_str());
        return false;
    }
    return true;
}

}  // namespace app
