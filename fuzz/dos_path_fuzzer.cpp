// DOS paths as programs hand them to DOS: open (3Dh) with any access mode and a read of what
// it opened, EXEC (4B00h), and the parser and the drive behind them. The drive holds files,
// a subdirectory and symbolic links that lead inside and outside it; next to it lie files
// that DOS must never open. Every file inside says where it lies, every file outside says
// "outside".
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_calls.h"
#include "pc/dos/dos_path.h"

namespace {

namespace calls = pc::dos::calls;
namespace fs = std::filesystem;
using pc::dos::DosError;

constexpr std::string_view kInside = "inside ";
constexpr std::string_view kOutside = "outside";
constexpr uint16_t kBufferBytes = 64;
constexpr uint16_t kExecBlockOffset = 0x100;   // all zero
constexpr uint8_t kUnterminated = 0x01;        // flag: no zero after the path
constexpr uint16_t kBlockParagraphs = 0x1010;  // a whole segment for the path, and the buffer

void write_text(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
}

// The drive and its surroundings, made once for the process.
struct DriveTree {
    fuzz::ScratchDrive drive{"dos-path"};
    fs::path root = fs::canonical(drive.root());

    DriveTree() {
        for (const char* name : {"MUSIC.MOD", "music2.mod", "SUB/FILE.TXT", "SUB/DEEP/X.Y",
                                 "LongFileName.txt", "Mixed.Cas"})
            write_text(root / name, std::string(kInside) + name);
        fs::path outside = root.parent_path();
        write_text(outside / "OUTSIDE.TXT", kOutside);
        write_text(outside / "OUTDIR" / "SECRET.TXT", kOutside);
        fs::create_symlink("SUB/FILE.TXT", root / "INLINK.TXT");
        fs::create_symlink("../OUTSIDE.TXT", root / "OUTLINK.TXT");
        fs::create_directory_symlink("../OUTDIR", root / "OUTDIR");
        fs::create_directory_symlink("SUB", root / "SUBLINK");
    }
};

class Program : public pc::dos::Program {
  public:
    explicit Program(bool& ran) : ran_(ran) {}
    uint16_t min_paragraphs() const override { return 0x20; }
    uint16_t max_paragraphs() const override { return 0x20; }
    void run(pc::Machine&, uint16_t) override { ran_ = true; }

  private:
    bool& ran_;
};

bool is_name_char(char c) {
    auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isupper(u) || std::isdigit(u) ||
           std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

// An upper-case 8.3 name: a base of 1 to 8 characters and an optional extension of 1 to 3.
bool is_dos_name(const std::string& name) {
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
    if (dot != std::string::npos && extension.empty()) return false;
    return std::all_of(base.begin(), base.end(), is_name_char) &&
           std::all_of(extension.begin(), extension.end(), is_name_char);
}

void check_parse(std::string_view text) {
    pc::dos::DosPath path = pc::dos::parse_dos_path(text);
    if (!path.ok()) {
        fuzz::require(path.error == DosError::FileNotFound || path.error == DosError::PathNotFound,
                      "a path fails as file or path not found");
        return;
    }
    fuzz::require(!path.components.empty(), "a parsed path names a file");
    for (const std::string& component : path.components)
        fuzz::require(is_dos_name(component), "every component is an upper-case 8.3 name");
    pc::dos::DosPath again = pc::dos::parse_dos_path(path.to_string());
    fuzz::require(again.ok() && again.components == path.components,
                  "a parsed path reads back as itself");
}

void check_host_name(std::string_view text) {
    std::optional<std::string> name = pc::dos::dos_name_of(text);
    if (!name) return;
    fuzz::require(is_dos_name(*name), "a visible host name is an 8.3 name");
    std::string upper(text);
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    fuzz::require(*name == upper, "a host name is seen only under its own name");
}

bool inside(const fs::path& root, const fs::path& path) {
    auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end();
}

void check_lookup(const DriveTree& tree, const pc::dos::Drive& drive, std::string_view text) {
    pc::dos::Drive::Lookup lookup = drive.find_file(text);
    if (lookup.error != DosError::None) return;
    std::error_code ec;
    fs::path real = fs::canonical(lookup.host_path, ec);
    fuzz::require(!ec && real == lookup.host_path, "the drive names a file by its canonical path");
    fuzz::require(inside(tree.root, real), "the drive finds nothing outside its root");
}

// Open through int 21h, read the start of the file, close.
void check_open(pc::Machine& m, uint8_t access, pc::FarPtr path, pc::FarPtr buffer) {
    pc::Regs regs;
    regs.ax = uint16_t(0x3D00 | access);
    regs.ds = path.segment;
    regs.dx = path.offset;
    calls::Reply opened = calls::call(m, regs);
    if (!opened.ok()) {
        DosError e = opened.error();
        fuzz::require(e == DosError::FileNotFound || e == DosError::PathNotFound ||
                          e == DosError::AccessDenied || e == DosError::InvalidAccessCode,
                      "an open fails with a DOS error that fits it");
        return;
    }
    fuzz::require((access & 7) == 0, "only an open for reading succeeds");
    uint16_t handle = opened.regs.ax;
    calls::Reply read = calls::read_file(m, handle, kBufferBytes, buffer.segment, buffer.offset);
    fuzz::require(read.ok() && read.regs.ax <= kBufferBytes, "a read takes at most what it asks");
    std::string text;
    for (uint16_t i = 0; i < read.regs.ax; ++i)
        text += char(m.memory().read8(buffer.segment, uint16_t(buffer.offset + i)));
    fuzz::require(text.substr(0, kInside.size()) == kInside,
                  "DOS opens only files inside its root");
    fuzz::require(calls::close_file(m, handle).ok(), "the handle closes");
}

void check_exec(pc::Machine& m, pc::FarPtr path, pc::FarPtr zero_block, const bool& ran) {
    calls::Reply reply = calls::exec(m, path, zero_block);
    if (reply.ok()) {
        fuzz::require(ran, "a successful EXEC ran the program");
        return;
    }
    fuzz::require(!ran, "a failed EXEC runs nothing");
    DosError e = reply.error();
    fuzz::require(e == DosError::FileNotFound || e == DosError::PathNotFound,
                  "EXEC of a path fails as file or path not found");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static DriveTree tree;
    fuzz::InputReader input({data, size});
    uint8_t access = input.byte();
    uint8_t flags = input.byte();
    std::span<const uint8_t> path_bytes = input.rest();
    std::string_view text(reinterpret_cast<const char*>(path_bytes.data()), path_bytes.size());

    check_parse(text);
    check_host_name(text);

    pc::Machine m;
    pc::dos::Dos& dos = m.component<pc::dos::Dos>();
    dos.set_drive_root(tree.root);
    bool ran = false;
    dos.register_program("PROGRAM.EXE", [&ran] { return std::make_unique<Program>(ran); });
    check_lookup(tree, dos.drive(), text);

    // The path (and its zero, unless the input leaves it out) ends its segment, so that an
    // unterminated path runs into the segment's end.
    fuzz::DosWatch watch(m);
    uint16_t block = calls::allocate(m, kBlockParagraphs).regs.ax;
    std::vector<uint8_t> in_memory(
        path_bytes.begin(), path_bytes.begin() + std::min<size_t>(path_bytes.size(), 0xFF00));
    if (!(flags & kUnterminated) || in_memory.empty()) in_memory.push_back(0);
    pc::FarPtr path{block, uint16_t(0x10000 - in_memory.size())};
    for (size_t i = 0; i < in_memory.size(); ++i)
        m.memory().write8(path.segment, uint16_t(path.offset + i), in_memory[i]);
    pc::FarPtr buffer{uint16_t(block + 0x1000), 0};
    fuzz::MemorySnapshot memory(m);

    check_open(m, access, path, buffer);
    memory.require_unchanged_except([&](uint32_t at) { return watch.given(at); },
                                    "an open and a read write only the buffer");
    fuzz::require(watch.open_handles() == 0, "no handle stays open");
    check_exec(m, path, {buffer.segment, kExecBlockOffset}, ran);
    return 0;
}
