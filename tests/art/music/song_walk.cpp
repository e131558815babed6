#include "song_walk.h"

namespace art::music::tests {

void walk_song(const ModFile& mod, const std::function<void(const WalkStep&)>& visit) {
    WalkStep step;
    int start_row = 0;
    while (step.pos < mod.song_length) {
        step.pattern = mod.orders[size_t(step.pos)];
        int next_pos = step.pos + 1, next_row = 0;
        bool leave = false;
        for (step.row = start_row; step.row < 64 && !leave; ++step.row) {
            for (int ch = 0; ch < 4; ++ch) {
                CellView c = mod.cell(step.pattern, step.row, ch);
                if (c.effect == 0xF && c.param > 0 && c.param < 0x20) step.speed = c.param;
            }
            visit(step);
            for (int ch = 0; ch < 4; ++ch) {
                CellView c = mod.cell(step.pattern, step.row, ch);
                if (c.effect == 0xB) {
                    next_pos = c.param;
                    leave = true;
                } else if (c.effect == 0xD) {
                    next_row = (c.param >> 4) * 10 + (c.param & 0x0F);
                    leave = true;
                }
            }
        }
        if (next_pos <= step.pos) return;  // the song loops
        step.pos = next_pos;
        start_row = next_row;
    }
}

}  // namespace art::music::tests
