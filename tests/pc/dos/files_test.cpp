#include <fstream>
#include <string>

#include "dos_fixture.h"
#include "pc/dos/dos_path.h"
#include "support/case_name.h"

namespace pc::dos {
namespace {

using calls::Reply;

class FilesTest : public DosTest {
  protected:
    void write_file(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    Reply open(const std::string& path) {
        return calls::open_file(machine_, put_asciiz(path).segment, 0);
    }
    uint16_t open_ok(const std::string& path) {
        Reply reply = open(path);
        EXPECT_TRUE(reply.ok()) << path << ": error " << uint16_t(reply.error());
        return reply.regs.ax;
    }
    uint16_t buffer(uint16_t paragraphs) {
        Reply reply = calls::allocate(machine_, paragraphs);
        EXPECT_TRUE(reply.ok());
        return reply.regs.ax;
    }
    std::string bytes_at(uint16_t seg, uint16_t off, size_t n) {
        std::string out;
        for (size_t i = 0; i < n; ++i) out += char(machine_.memory().read8(seg, uint16_t(off + i)));
        return out;
    }
};

TEST_F(FilesTest, ReadSeekAndReadPastTheEnd) {
    write_file(drive_root() / "MUSIC.MOD", "0123456789");
    uint16_t handle = open_ok("MUSIC.MOD");
    EXPECT_GE(handle, 5);
    uint16_t seg = buffer(0x10);

    Reply read = calls::read_file(machine_, handle, 4, seg, 0);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.regs.ax, 4);
    EXPECT_EQ(bytes_at(seg, 0, 4), "0123");

    // Past the end: what there is, then nothing, without an error.
    read = calls::read_file(machine_, handle, 100, seg, 0x10);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.regs.ax, 6);
    EXPECT_EQ(bytes_at(seg, 0x10, 6), "456789");
    read = calls::read_file(machine_, handle, 100, seg, 0x20);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.regs.ax, 0);

    EXPECT_TRUE(calls::seek_file(machine_, handle, 0, 0).ok());
    read = calls::read_file(machine_, handle, 2, seg, 0x30);
    EXPECT_EQ(bytes_at(seg, 0x30, 2), "01");

    EXPECT_TRUE(calls::close_file(machine_, handle).ok());
    EXPECT_EQ(calls::close_file(machine_, handle).error(), DosError::InvalidHandle);
    EXPECT_EQ(calls::read_file(machine_, handle, 1, seg, 0).error(), DosError::InvalidHandle);
}

struct SeekCase {
    uint8_t origin;
    uint32_t offset;
    uint32_t expected;
};

class SeekTest : public FilesTest, public testing::WithParamInterface<SeekCase> {};

TEST_P(SeekTest, ReturnsTheNewPositionInDxAx) {
    write_file(drive_root() / "DATA.BIN", std::string(0x12345, 'x'));
    uint16_t handle = open_ok("DATA.BIN");
    ASSERT_TRUE(calls::seek_file(machine_, handle, 0, 0x100).ok());
    Reply reply = calls::seek_file(machine_, handle, GetParam().origin, GetParam().offset);
    EXPECT_TRUE(reply.ok());
    EXPECT_EQ(calls::position_of(reply), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Origins, SeekTest,
                         testing::Values(SeekCase{0, 0x10000, 0x10000}, SeekCase{1, 0x20, 0x120},
                                         SeekCase{1, uint32_t(-0x80), 0x80},
                                         SeekCase{2, 0, 0x12345},
                                         SeekCase{2, uint32_t(-5), 0x12340},
                                         // Before the start wraps, as in DOS.
                                         SeekCase{1, uint32_t(-0x101), 0xFFFFFFFF}),
                         support::CaseName{});

TEST_F(FilesTest, SeekWithABadOriginOrHandleFails) {
    write_file(drive_root() / "DATA.BIN", "abc");
    uint16_t handle = open_ok("DATA.BIN");
    EXPECT_EQ(calls::seek_file(machine_, handle, 3, 0).error(), DosError::InvalidFunction);
    EXPECT_EQ(calls::seek_file(machine_, 19, 0, 0).error(), DosError::InvalidHandle);
    EXPECT_EQ(calls::seek_file(machine_, 0xFFFF, 0, 0).error(), DosError::InvalidHandle);
}

TEST_F(FilesTest, PathsAreCaseInsensitiveWithEitherSeparator) {
    write_file(drive_root() / "SUB" / "Song.Mod", "song");
    write_file(drive_root() / "TOP.BIN", "top");
    for (std::string path : {"sub\\song.mod", "C:\\SUB\\SONG.MOD", "c:/Sub/Song.MOD",
                             "\\SUB\\.\\SONG.MOD", "SUB\\..\\SUB\\SONG.MOD", "C:SUB\\SONG.MOD"}) {
        Reply reply = open(path);
        EXPECT_TRUE(reply.ok()) << path << ": error " << uint16_t(reply.error());
        if (reply.ok()) calls::close_file(machine_, reply.regs.ax);
    }
    // A host name that DOS would have to shorten is no name DOS can open.
    write_file(drive_root() / "longfilename.mod", "long");
    EXPECT_EQ(open("LONGFILENAME.MOD").error(), DosError::FileNotFound);
}

TEST_F(FilesTest, LongNamesAreCutToEightAndThreeLikeDos) {
    EXPECT_EQ(parse_dos_path("sub/songfilename.module").to_string(), "C:\\SUB\\SONGFILE.MOD");
    write_file(drive_root() / "SUB" / "SONGFILE.MOD", "song");
    EXPECT_TRUE(open("SUB\\SONGFILENAME.MODULE").ok());
}

struct EscapeCase {
    const char* path;
    DosError error;
};

class EscapeTest : public FilesTest, public testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTest, NothingOutsideTheDriveOpens) {
    // A file right outside the drive, another inside, and links that lead out.
    write_file(outside_drive() / "SECRET.TXT", "secret");
    write_file(drive_root() / "SUB" / "INSIDE.TXT", "inside");
    std::filesystem::create_symlink(outside_drive() / "SECRET.TXT", drive_root() / "LINK.TXT");
    std::filesystem::create_directory_symlink(outside_drive(), drive_root() / "OUT");
    std::filesystem::create_symlink(drive_root() / "SUB" / "INSIDE.TXT", drive_root() / "IN.TXT");

    std::string path = GetParam().path;
    if (path == "<absolute>") path = (outside_drive() / "SECRET.TXT").string();
    EXPECT_EQ(open(path).error(), GetParam().error) << path;
}

INSTANTIATE_TEST_SUITE_P(Paths, EscapeTest,
                         testing::Values(EscapeCase{"..\\SECRET.TXT", DosError::PathNotFound},
                                         EscapeCase{"C:\\..\\SECRET.TXT", DosError::PathNotFound},
                                         EscapeCase{"SUB\\..\\..\\SECRET.TXT",
                                                    DosError::PathNotFound},
                                         EscapeCase{"../SECRET.TXT", DosError::PathNotFound},
                                         EscapeCase{"<absolute>", DosError::PathNotFound},
                                         EscapeCase{"D:\\SECRET.TXT", DosError::PathNotFound},
                                         EscapeCase{"LINK.TXT", DosError::FileNotFound},
                                         EscapeCase{"OUT\\SECRET.TXT", DosError::PathNotFound},
                                         EscapeCase{"CON", DosError::FileNotFound},
                                         EscapeCase{"nul.txt", DosError::FileNotFound},
                                         EscapeCase{"SUB\\LPT1", DosError::FileNotFound},
                                         EscapeCase{"AUX\\INSIDE.TXT", DosError::PathNotFound},
                                         EscapeCase{"SUB\\*.TXT", DosError::FileNotFound},
                                         EscapeCase{"NOSUCH\\INSIDE.TXT", DosError::PathNotFound},
                                         EscapeCase{"SUB\\NOSUCH.TXT", DosError::FileNotFound},
                                         EscapeCase{"SUB\\\\INSIDE.TXT", DosError::PathNotFound},
                                         EscapeCase{"", DosError::FileNotFound},
                                         EscapeCase{"SUB", DosError::AccessDenied},
                                         // A link that stays inside the drive is fine.
                                         EscapeCase{"IN.TXT", DosError::None}),
                         support::NumberedCaseName{});

TEST_F(FilesTest, OpenIsForReadingOnly) {
    write_file(drive_root() / "DATA.BIN", "abc");
    FarPtr path = put_asciiz("DATA.BIN");
    for (uint8_t mode : {1, 2}) {
        Regs regs;
        regs.ax = uint16_t(0x3D00 | mode);
        regs.ds = path.segment;
        regs.dx = path.offset;
        EXPECT_EQ(calls::call(machine_, regs).error(), DosError::AccessDenied);
    }
}

TEST_F(FilesTest, HandlesRunOut) {
    write_file(drive_root() / "DATA.BIN", "abc");
    for (int i = 5; i < 20; ++i) EXPECT_EQ(open_ok("DATA.BIN"), i);
    EXPECT_EQ(open("DATA.BIN").error(), DosError::TooManyOpenFiles);
    EXPECT_TRUE(calls::close_file(machine_, 12).ok());
    EXPECT_EQ(open_ok("DATA.BIN"), 12);
}

TEST_F(FilesTest, PathWithoutTerminatorWithinTheLimitIsRefused) {
    write_file(drive_root() / "DATA.BIN", "abc");
    put(kScratch, 0, std::string(kMaxPathBytes, 'A'));
    EXPECT_EQ(calls::open_file(machine_, kScratch, 0).error(), DosError::PathNotFound);
}

TEST_F(FilesTest, ReadStopsAtTheEndOfTheSegment) {
    write_file(drive_root() / "DATA.BIN", std::string(0x200, 'd'));
    uint16_t handle = open_ok("DATA.BIN");
    uint16_t seg = buffer(0x1001);
    Reply read = calls::read_file(machine_, handle, 0x100, seg, 0xFFF0);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.regs.ax, 0x10);
    EXPECT_EQ(bytes_at(seg, 0, 1), std::string(1, '\0'));  // nothing wrapped to the start
}

TEST_F(FilesTest, ReadStopsAtTheEndOfItsBlock) {
    write_file(drive_root() / "DATA.BIN", std::string(0x200, 'd'));
    uint16_t handle = open_ok("DATA.BIN");
    uint16_t small = buffer(2);
    uint16_t next = buffer(2);
    Reply read = calls::read_file(machine_, handle, 0x100, small, 0x08);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.regs.ax, 0x18);
    // The following block and its control block are untouched.
    EXPECT_EQ(bytes_at(next, 0, 1), std::string(1, '\0'));
    EXPECT_TRUE(dos_.arena().blocks().has_value());
    EXPECT_TRUE(calls::free_block(machine_, next).ok());
    // A buffer that starts on a control block takes nothing.
    EXPECT_EQ(calls::read_file(machine_, handle, 0x10, uint16_t(next - 1), 0).error(),
              DosError::AccessDenied);
}

TEST_F(FilesTest, NoDriveRootNoFiles) {
    Machine machine;
    Dos& dos = machine.component<Dos>();
    EXPECT_FALSE(dos.drive().has_root());
    machine.memory().write8(kScratch, 0, 'A');
    machine.memory().write8(kScratch, 1, 0);
    EXPECT_EQ(calls::open_file(machine, kScratch, 0).error(), DosError::PathNotFound);
    EXPECT_THROW(dos.set_drive_root(outside_drive() / "missing"), std::runtime_error);
}

TEST_F(FilesTest, PrintStringGoesToTheConsoleWithoutTheDollar) {
    FarPtr text = put(kScratch, 0, "    File or path not found!$ignored");
    calls::print_string(machine_, text.segment, text.offset);
    EXPECT_EQ(console_, "    File or path not found!");
}

TEST_F(FilesTest, VectorsSetAndGet) {
    FarPtr handler = machine_.register_handler("clock", [](Regs&) {});
    FarPtr saved = calls::get_vector(machine_, 0x60);
    calls::set_vector(machine_, 0x60, handler);
    EXPECT_EQ(machine_.vector(0x60), handler);
    EXPECT_EQ(calls::get_vector(machine_, 0x60), handler);
    calls::set_vector(machine_, 0x60, saved);
    EXPECT_EQ(machine_.vector(0x60), saved);
}

}  // namespace
}  // namespace pc::dos
