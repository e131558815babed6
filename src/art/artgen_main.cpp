// Build-time generator: writes the show's art as data for the programs and the default module
// onto the drive.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "art/music/default_module.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: retrace_artgen GENERATED_DIR DRIVE_DIR\n");
        return 2;
    }
    std::filesystem::path drive = argv[2];
    std::filesystem::create_directories(drive);
    auto module = art::compose_default_module();
    std::ofstream out(drive / "RETRACE.MOD", std::ios::binary);
    out.write(reinterpret_cast<const char*>(module.data()), std::streamsize(module.size()));
    if (!out) {
        std::fprintf(stderr, "retrace_artgen: cannot write %s\n", (drive / "RETRACE.MOD").c_str());
        return 1;
    }
    return 0;
}
