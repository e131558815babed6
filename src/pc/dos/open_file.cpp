#include "pc/dos/open_file.h"

#include <algorithm>
#include <limits>
#include <system_error>

namespace pc::dos {

std::shared_ptr<OpenFile> OpenFile::open(const std::filesystem::path& host_path) {
    std::shared_ptr<OpenFile> file(new OpenFile());
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(host_path, ec);
    if (ec) return nullptr;
    file->stream_.open(host_path, std::ios::binary);
    if (!file->stream_) return nullptr;
    file->size_ = uint32_t(std::min<uintmax_t>(size, std::numeric_limits<uint32_t>::max()));
    return file;
}

std::shared_ptr<OpenFile> OpenFile::device() {
    std::shared_ptr<OpenFile> file(new OpenFile());
    file->device_ = true;
    return file;
}

uint32_t OpenFile::read(uint8_t* out, uint32_t count) {
    if (device_ || position_ >= size_) return 0;
    count = std::min(count, size_ - position_);
    stream_.clear();
    stream_.seekg(std::streamoff(position_));
    stream_.read(reinterpret_cast<char*>(out), std::streamsize(count));
    auto got = uint32_t(std::max<std::streamsize>(stream_.gcount(), 0));
    position_ += got;
    return got;
}

uint32_t OpenFile::seek(Origin origin, uint32_t offset) {
    if (device_) return 0;
    uint32_t base = origin == Origin::Start ? 0 : origin == Origin::Current ? position_ : size_;
    position_ = base + offset;
    return position_;
}

}  // namespace pc::dos
