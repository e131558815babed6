// The box wall's highlighted boxes: a lozenge of 25 boxes in the middle of the 11 x 7 wall,
// so the wall reads as a lit gem set in a plain frame while it turns and parts.
#include <cstdlib>

#include "art/part3/part3_art.h"

namespace art {

namespace {

constexpr int kColumns = 11, kRows = 7, kBoxes = kColumns * kRows, kGroups = 6;
constexpr int kHighlighted = 25;

}  // namespace

std::vector<bool> make_box_highlights() {
    std::vector<bool> boxes(kBoxes);
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i)
            boxes[size_t(j * kColumns + i)] = std::abs(i - 5) + std::abs(j - 3) <= 3;
    return boxes;
}

std::vector<uint16_t> make_colour_slot_table(const std::vector<bool>& highlighted) {
    std::vector<uint16_t> slots;
    for (int g = 0; g < kGroups; ++g)
        for (int b = 0; b < kBoxes; ++b)
            slots.push_back(uint16_t(2 * g + (highlighted[size_t(b)] ? 1 : 0)));
    return slots;
}

void check_colour_slot_table(const std::vector<uint16_t>& slots, RuleReport& report) {
    if (slots.size() != size_t(kBoxes * kGroups)) {
        report.fail("colour_slot_table", "%zu entries, not 462", slots.size());
        return;
    }
    int highlighted = 0;
    for (int g = 0; g < kGroups; ++g)
        for (int b = 0; b < kBoxes; ++b) {
            uint16_t slot = slots[size_t(g * kBoxes + b)];
            if (slot != 2 * g && slot != 2 * g + 1) {
                report.fail("colour_slot_table", "quad %d of group %d names slot %u", b, g, slot);
                return;
            }
            bool lit = slot == 2 * g + 1;
            if (lit != (slots[size_t(b)] == 1)) {
                report.fail("colour_slot_table", "box %d is highlighted in some groups only", b);
                return;
            }
            highlighted += g == 0 && lit;
        }
    if (highlighted != kHighlighted)
        report.fail("colour_slot_table", "%d boxes highlighted, not 25", highlighted);
}

}  // namespace art
