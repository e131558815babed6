/*
 * Streams 16-bit stereo samples to a descriptor behind a 44-byte WAV header. The header goes out
 * first and its position is remembered; each write then appends sound and counts its bytes, and
 * finishing goes back to put the real sizes in. The first failure is kept in error_, after which
 * writing and finishing only report false.
 */
#include "app/output/wav_writer.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "app/output/output_files.h"
#include "app/output/sample_bytes.h"

namespace app {

namespace {

constexpr size_t kHeaderBytes = 44;
// What a stream's header says of sizes not known when it is written.
constexpr uint32_t kStreamSize = 0xFFFFFFFF;
// The most data whose RIFF size (36 more) still fits, in whole sample frames.
constexpr uint32_t kMaxDataBytes = (0xFFFFFFFFu - 36) / 4 * 4;

using Header = std::array<uint8_t, kHeaderBytes>;

void put16(Header& h, size_t at, uint16_t v) {
    h[at] = uint8_t(v);
    h[at + 1] = uint8_t(v >> 8);
}
void put32(Header& h, size_t at, uint32_t v) {
    put16(h, at, uint16_t(v));
    put16(h, at + 2, uint16_t(v >> 16));
}

Header wav_header(int rate, uint32_t riff_bytes, uint32_t data_bytes) {
    Header h{};
    const uint16_t channels = 2, bits = 16;
    std::copy_n("RIFF", 4, h.begin());
    put32(h, 4, riff_bytes);
    std::copy_n("WAVEfmt ", 8, h.begin() + 8);
    put32(h, 16, 16);
    put16(h, 20, 1);
    put16(h, 22, channels);
    put32(h, 24, uint32_t(rate));
    put32(h, 28, uint32_t(rate) * channels * bits / 8);
    put16(h, 32, channels * bits / 8);
    put16(h, 34, bits);
    std::copy_n("data", 4, h.begin() + 36);
    put32(h, 40, data_bytes);
    return h;
}

// pwrite leaves the descriptor's own position alone, so it stays after the sound.
bool pwrite_all(int fd, const Header& h, off_t at) {
    for (size_t done = 0; done < h.size();) {
        ssize_t n = ::pwrite(fd, h.data() + done, h.size() - done, at + off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

bool WavWriter::open(int fd, int rate, const std::filesystem::path& shown_as) {
    fd_ = fd;
    header_at_ = ::lseek(fd, 0, SEEK_CUR);
    rate_ = rate;
    data_bytes_ = 0;
    shown_as_ = shown_as;
    error_.clear();
    // A seekable output starts as a valid empty WAV: 36 is the 44 header bytes less the 8 that a
    // RIFF size leaves out.
    Header h =
        header_at_ < 0 ? wav_header(rate_, kStreamSize, kStreamSize) : wav_header(rate_, 36, 0);
    return write_all(fd_, h.data(), h.size()) || fail();
}

bool WavWriter::write(const std::vector<int16_t>& interleaved) {
    if (fd_ < 0 || !error_.empty()) return false;
    little_endian_bytes(interleaved, bytes_);
    data_bytes_ += bytes_.size();
    return write_all(fd_, bytes_.data(), bytes_.size()) || fail();
}

bool WavWriter::finish() {
    // With no descriptor left, as after abandon or an earlier finish, the result is true unless an
    // error was kept.
    if (fd_ < 0 || !error_.empty()) return error_.empty();
    bool ok = true;
    if (header_at_ >= 0) {
        // Past the 32-bit limit the header stops at 4294967256 data bytes, for a RIFF size of
        // 4294967292; the sound itself is still written in full.
        auto size = uint32_t(std::min<uint64_t>(data_bytes_, kMaxDataBytes));
        ok = pwrite_all(fd_, wav_header(rate_, 36 + size, size), header_at_) || fail();
    }
    fd_ = -1;
    return ok;
}

bool WavWriter::fail() {
    // Reads errno from the call that just failed, so nothing that could change it may run in
    // between.
    if (error_.empty()) error_ = cannot_write(shown_as_, errno);
    return false;
}

}  // namespace app
