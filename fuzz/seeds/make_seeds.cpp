// Writes the fuzzers' seed inputs: small, well-formed examples of each input from which the
// fuzzers mutate. Usage: fuzz_seeds <directory>; each fuzzer's seeds go to a folder of its own.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/gus/mod_builder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using hosts::gus::testing::ModBuilder;
using hosts::gus::testing::ModSample;

void write(const fs::path& dir, const std::string& name, const Bytes& bytes) {
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// Two short looped samples and a row of each effect family, so that the player's paths are
// all near at hand.
ModBuilder busy_module(const std::string& signature, int channels) {
    ModBuilder mod;
    mod.signature = signature;
    mod.channels = channels;
    mod.song_length = 2;
    mod.orders[1] = 1;
    mod.samples = {ModSample{.length_words = 48, .volume = 64, .loop_start = 8, .loop_length = 32},
                   ModSample{.length_words = 40, .finetune = 5, .volume = 40}};
    struct Note {
        int row, channel;
        uint8_t instrument;
        uint16_t period;
        uint8_t effect, param;
    };
    const Note notes[] = {
        {0, 0, 1, 428, 0x0, 0x37}, {0, 1, 2, 214, 0xC, 0x20}, {1, 0, 0, 0, 0x1, 0x04},
        {1, 1, 0, 0, 0x2, 0x03},   {2, 0, 1, 320, 0x3, 0x08}, {2, 1, 0, 0, 0x4, 0x46},
        {3, 0, 0, 0, 0xA, 0x0F},   {3, 1, 0, 0, 0x5, 0x20},   {4, 0, 0, 0, 0x6, 0x02},
        {4, 1, 2, 254, 0x9, 0x02}, {5, 0, 0, 0, 0xE, 0x93},   {5, 1, 0, 0, 0xE, 0xC2},
        {6, 0, 1, 428, 0xE, 0xD1}, {6, 1, 0, 0, 0xE, 0x61},   {7, 0, 0, 0, 0xE, 0x11},
        {7, 1, 0, 0, 0xE, 0xA2},   {8, 0, 0, 0, 0xF, 0x03},   {9, 0, 0, 0, 0xF, 0x7D},
        {10, 0, 0, 0, 0x7, 0x44},  {10, 1, 0, 0, 0xE, 0x42},  {11, 0, 0, 0, 0xD, 0x10},
    };
    for (const Note& n : notes)
        mod.set_cell(0, n.row, n.channel, n.instrument, n.period, n.effect, n.param);
    mod.set_cell(1, 0, channels - 1, 2, 302, 0xB, 0x00);
    return mod;
}

// Headers that ask for more than there is: 17 samples of 65534 bytes, more than the card's
// DRAM and DOS memory hold, the last with a loop, and notes of the samples at the DRAM's end.
// The file ends after the patterns; the loaders read the rest as it comes.
Bytes oversized_module() {
    ModBuilder mod;
    for (int i = 0; i < 17; ++i)
        mod.samples.push_back(
            ModSample{.length_words = 32767, .loop_start = 32000, .loop_length = 767});
    mod.samples.push_back(ModSample{.length_words = 0x9000});
    mod.set_cell(0, 0, 0, 16, 428, 0, 0);
    mod.set_cell(0, 0, 1, 17, 113, 0, 0);
    mod.set_cell(0, 1, 2, 18, 856, 0x9, 0xFF);
    Bytes file = mod.build();
    file.resize(mod.header_bytes() + mod.pattern_bytes());
    return file;
}

void module_seeds(const fs::path& dir, bool kit) {
    write(dir, "mk.mod", busy_module("M.K.", 4).build());
    write(dir, "flt4.mod", busy_module("FLT4", 4).build());
    write(dir, "fifteen.mod", busy_module("", 4).build());
    write(dir, "oversized.mod", oversized_module());
    if (kit) return;
    write(dir, "6chn.mod", busy_module("6CHN", 6).build());
    write(dir, "octa.mod", busy_module("OCTA", 8).build());
}

void dos_path_seeds(const fs::path& dir) {
    // The access mode for the open, a byte of flags (bit 0: no zero after the path), the path.
    const char* paths[] = {"MUSIC.MOD",
                           "music.mod",
                           "C:\\SUB\\FILE.TXT",
                           "sub/../Music.Mod",
                           "..\\OUTSIDE.TXT",
                           "OUTLINK.TXT",
                           "INLINK.TXT",
                           "OUTDIR\\SECRET.TXT",
                           "SUB\\.\\FILE.TXT",
                           "LONGFILENAME.TXT",
                           "CON",
                           "A:\\MUSIC.MOD",
                           "PROGRAM.EXE",
                           "SUB\\PROGRAM.EXE",
                           "*.MOD"};
    int n = 0;
    for (const char* path : paths) {
        Bytes input{0, 0};
        Bytes name = text(path);
        input.insert(input.end(), name.begin(), name.end());
        write(dir, "path" + std::to_string(n++), input);
    }
}

// The host tail input: a length, that many characters of tail, then HostParams.
Bytes host_input(const std::string& tail, uint16_t port, const std::string& child,
                 const std::string& module) {
    Bytes input{uint8_t(tail.size())};
    input.insert(input.end(), tail.begin(), tail.end());
    input.push_back(uint8_t(port));
    input.push_back(uint8_t(port >> 8));
    std::string paths = child + '\0' + module + '\0';
    input.insert(input.end(), paths.begin(), paths.end());
    return input;
}

// HostParams lies where the fuzzer puts it: 2F00h:0010h, " ABAA" "AAPC" in letters.
void host_tail_seeds(const fs::path& dir) {
    const std::string good = " ABAAAAPC";
    write(dir, "good", host_input(good, 0x220, "CHILD.EXE", "SONG.MOD"));
    write(dir, "long-paths",
          host_input(good, 0x240, "C:\\PARTS\\LONGNAME.EXE", std::string(68, 'M') + ".MOD"));
    write(dir, "bad-letter", host_input(" ABAQAAPC", 0x220, "CHILD.EXE", "SONG.MOD"));
    write(dir, "trailing", host_input(good + "X", 0x220, "CHILD.EXE", "SONG.MOD"));
    write(dir, "short", host_input(" ABA", 0x220, "CHILD.EXE", "SONG.MOD"));
}

void put32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

void chunk(Bytes& out, const char* id, const Bytes& body) {
    out.insert(out.end(), id, id + 4);
    put32(out, uint32_t(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) out.push_back(0);
}

// A 256 x 250 "PBM " picture: a ramp of colours, and a body of runs with a few literals.
Bytes pbm_picture(bool with_body) {
    Bytes header(20, 0);
    header[0] = 1;  // width 256
    header[3] = 250;
    header[8] = 8;
    header[10] = 1;  // ByteRun1
    Bytes colours;
    for (int c = 0; c < 256; ++c) colours.insert(colours.end(), {uint8_t(c), uint8_t(c), 255});
    Bytes body;
    for (int row = 0; row < 250; ++row) {
        body.insert(body.end(), {uint8_t(257 - 128), uint8_t(row)});  // 128 of one colour
        if (row % 16 == 0) {
            body.push_back(127);  // 128 literals
            for (int x = 0; x < 128; ++x) body.push_back(uint8_t(x ^ row));
        } else {
            body.insert(body.end(), {uint8_t(257 - 128), uint8_t(~row)});
        }
    }
    body.push_back(128);  // no operation
    Bytes form = text("PBM ");
    chunk(form, "BMHD", header);
    chunk(form, "CMAP", colours);
    if (with_body) chunk(form, "BODY", body);
    Bytes file;
    chunk(file, "FORM", form);
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
        return 2;
    }
    fs::path root = argv[1];
    module_seeds(root / "gus_module_fuzzer", false);
    module_seeds(root / "kit_module_fuzzer", true);
    module_seeds(root / "module_check_fuzzer", false);
    dos_path_seeds(root / "dos_path_fuzzer");
    host_tail_seeds(root / "host_tail_fuzzer");
    write(root / "pbm_picture_fuzzer", "picture.iff", pbm_picture(true));
    write(root / "pbm_picture_fuzzer", "colours-only.iff", pbm_picture(false));
    return 0;
}
