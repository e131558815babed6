#include "runtime/part_program.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "pc/machine.h"

namespace runtime {

namespace {
constexpr uint16_t kPrefixParagraphs = 0x10;
}

PartProgram::PartProgram(PartLayout layout) : layout_(std::move(layout)) {
    if (layout_.shared_blocks.size() > kMaxSharedBlocks)
        throw std::invalid_argument("a part has at most two shared blocks");
    for (const SharedBlockImage& block : layout_.shared_blocks)
        if (block.image.size() > kSharedBlockBytes)
            throw std::invalid_argument("shared block image larger than 64 KB");
}

void PartProgram::set_modules(std::initializer_list<EffectModule*> modules) {
    module_entry_table_.assign(1, nullptr);
    module_entry_table_.insert(module_entry_table_.end(), modules.begin(), modules.end());
}

uint16_t PartProgram::min_paragraphs() const {
    return uint16_t(kPrefixParagraphs + kSharedBlockParagraphs * layout_.shared_blocks.size());
}

uint16_t PartProgram::shared_block_segment(uint16_t psp, size_t i) const {
    return uint16_t(psp + kPrefixParagraphs + kSharedBlockParagraphs * i);
}

Timeline PartProgram::timeline() const {
    return {layout_.start_tick, layout_.timeline_table, module_entry_table_, layout_.end_action};
}

void PartProgram::load(pc::Machine& m, uint16_t psp) {
    for (size_t i = 0; i < layout_.shared_blocks.size(); ++i) {
        std::span<const uint8_t> image = layout_.shared_blocks[i].image;
        uint32_t base = pc::Memory::linear(shared_block_segment(psp, i), 0);
        uint8_t* block = m.memory().ram(base, kSharedBlockBytes);
        if (!block) throw std::runtime_error("shared block outside conventional memory");
        std::copy(image.begin(), image.end(), block);
        std::fill(block + image.size(), block + kSharedBlockBytes, uint8_t(0));
    }
}

void PartProgram::run(pc::Machine& m, uint16_t psp) {
    std::array<uint16_t, kMaxSharedBlocks> segments{};
    for (size_t i = 0; i < layout_.shared_blocks.size(); ++i)
        segments[i] = shared_block_segment(psp, i);
    timeline_driver(m, timeline(), records_,
                    std::span<const uint16_t>(segments.data(), layout_.shared_blocks.size()));
}

}  // namespace runtime
