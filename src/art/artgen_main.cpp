// Build-time generator: writes the show's art as data for the programs and the default module
// onto the drive.
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>

#include "art/asset_bundle.h"
#include "art/credits/credits_art.h"
#include "art/music/default_module.h"
#include "art/part1/part1_art.h"
#include "art/part2/part2_art.h"
#include "art/part3/part3_art.h"
#include "art/part4/part4_art.h"
#include "art/rule_report.h"

namespace {

bool write_module(const std::filesystem::path& drive) {
    std::filesystem::create_directories(drive);
    auto module = art::compose_default_module();
    std::ofstream out(drive / "RETRACE.MOD", std::ios::binary);
    out.write(reinterpret_cast<const char*>(module.data()), std::streamsize(module.size()));
    if (!out) {
        std::fprintf(stderr, "retrace_artgen: cannot write %s\n", (drive / "RETRACE.MOD").c_str());
        return false;
    }
    return true;
}

void write_previews(const art::AssetBundle& bundle, const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (const auto& p : bundle.previews()) {
        int scale = p.image.width <= 200 ? 4 : 2;
        if (!art::write_png(dir / (p.name + ".png"), p.image, p.palette, scale))
            std::fprintf(stderr, "retrace_artgen: cannot write preview %s\n", p.name.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::strcmp(argv[3], "--preview") == 0)) {
        std::fprintf(stderr, "usage: retrace_artgen GENERATED_DIR DRIVE_DIR [--preview DIR]\n");
        return 2;
    }
    try {
        art::AssetBundle bundle;
        art::RuleReport report;
        art::make_part1_art(bundle, report);
        art::make_part2_art(bundle, report);
        art::make_part3_art(bundle, report);
        art::make_part4_art(bundle, report);
        art::make_credits_art(bundle, report);
        if (argc == 5) write_previews(bundle, argv[4]);
        if (!report.ok()) {
            for (const auto& f : report.failures())
                std::fprintf(stderr, "retrace_artgen: %s\n", f.c_str());
            std::fprintf(stderr, "retrace_artgen: %zu art rule(s) broken\n",
                         report.failures().size());
            return 1;
        }
        bundle.write_sources(argv[1]);
        return write_module(argv[2]) ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "retrace_artgen: %s\n", e.what());
        return 1;
    }
}
