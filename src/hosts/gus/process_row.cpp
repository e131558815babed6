#include "hosts/gus/process_row.h"

#include "hosts/gus/row_step.h"
#include "pc/memory.h"

namespace hosts::gus {

namespace {

Cell read_cell(const pc::Memory& memory, const Module& module, uint32_t offset) {
    uint32_t address = pc::Memory::linear(module.pattern_segment, 0) + offset;
    Cell cell;
    for (int i = 0; i < kCellBytes; ++i) cell.bytes[i] = memory.read8(address + i);
    return cell;
}

}  // namespace

void process_row(PlayerState& state, const pc::Memory& memory) {
    SongPosition& position = state.position;
    begin_row(position, state.module);
    // The row's cells are read before any command on it can move the position.
    uint32_t row = position.row_pointer;
    RowContext context{state.module.samples, position, state.tempo};
    auto channels = state.active_channels();
    for (size_t k = 0; k < channels.size(); ++k) {
        Cell cell = read_cell(memory, state.module, row + uint32_t(k) * kCellBytes);
        process_channel_row(channels[k], cell, context);
    }
    end_row(position, state.module);
}

}  // namespace hosts::gus
