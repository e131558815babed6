#include "pc/dos/handle_table.h"

namespace pc::dos {

namespace {

constexpr uint16_t kStandardDevices = 5;  // input, output, error, auxiliary, printer

}  // namespace

HandleTable::HandleTable() {
    auto console = OpenFile::device();
    for (uint16_t h = 0; h < 3; ++h) files_[h] = console;
    for (uint16_t h = 3; h < kStandardDevices; ++h) files_[h] = OpenFile::device();
}

std::optional<uint16_t> HandleTable::add(std::shared_ptr<OpenFile> file) {
    for (uint16_t h = 0; h < kHandles; ++h) {
        if (!files_[h]) {
            files_[h] = std::move(file);
            return h;
        }
    }
    return std::nullopt;
}

OpenFile* HandleTable::get(uint16_t handle) const {
    return handle < kHandles ? files_[handle].get() : nullptr;
}

bool HandleTable::close(uint16_t handle) {
    if (!get(handle)) return false;
    files_[handle].reset();
    return true;
}

void HandleTable::close_all() {
    for (auto& file : files_) file.reset();
}

}  // namespace pc::dos
