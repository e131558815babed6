#include "parts/part3/fill_wall_columns.h"

#include <utility>

#include "toolkit/fixed_step.h"

namespace parts::part3 {

namespace {

constexpr uint16_t kRowBytes = 320;
constexpr uint16_t kBottomRow = 199;

// A value stepped across the columns: added or subtracted, as the sign of its difference says.
struct ColumnEdge {
    toolkit::FixedPosition position;
    toolkit::FixedStep step;
    bool falls;

    ColumnEdge(int16_t from, int16_t to, uint16_t columns)
        : position{uint16_t(from), 0x8000}, falls(int16_t(to - from) < 0) {
        // A count of 0 (a side of 65536 columns) has no step; no column is drawn then.
        if (columns == 0) return;
        int16_t d = int16_t(to - from);
        step = toolkit::FixedStep::ratio(falls ? uint16_t(-uint16_t(d)) : uint16_t(d), columns);
    }
    void advance() { falls ? position.subtract(step) : position.add(step); }
    int16_t value() const { return int16_t(position.integer); }
};

// The colour in 8.8: an integer byte and a fraction byte, divided by the column count's low
// byte.
struct ColumnColour {
    uint8_t integer;
    uint8_t fraction = 0x80;
    uint8_t step_integer = 0, step_fraction = 0;
    bool falls;

    ColumnColour(uint8_t from, uint8_t to, uint16_t columns) : integer(from), falls(to < from) {
        uint8_t d = uint8_t(falls ? from - to : to - from);
        uint8_t divisor = uint8_t(columns);
        // Only a side 256 columns wide would give 0; it is drawn in one colour.
        if (divisor == 0) return;
        step_integer = uint8_t(d / divisor);
        step_fraction = uint8_t(((d % divisor) << 8) / divisor);
    }
    void advance() {
        if (falls) {
            uint8_t borrow = fraction < step_fraction ? 1 : 0;
            fraction = uint8_t(fraction - step_fraction);
            integer = uint8_t(integer - step_integer - borrow);
        } else {
            uint16_t sum = uint16_t(fraction + step_fraction);
            fraction = uint8_t(sum);
            integer = uint8_t(integer + step_integer + (sum >> 8));
        }
    }
};

void fill_column(toolkit::Segment work, uint16_t x, int16_t top, int16_t bottom, uint8_t colour) {
    if (top < 0) top = 0;
    if (uint16_t(bottom) > kBottomRow) bottom = kBottomRow;
    if (bottom < top) return;
    uint16_t offset = uint16_t(top * kRowBytes + x);
    for (int16_t row = top; row <= bottom; ++row) {
        work.write8(offset, colour);
        offset = uint16_t(offset + kRowBytes);
    }
}

}  // namespace

void fill_wall_columns(toolkit::Segment work, WallColumnEnd left, WallColumnEnd right) {
    if (left.x == right.x) return;
    if (uint16_t(left.x) > uint16_t(right.x)) std::swap(left, right);
    uint16_t columns = uint16_t(right.x - left.x + 1);
    ColumnEdge top(left.top, right.top, columns);
    ColumnEdge bottom(left.bottom, right.bottom, columns);
    ColumnColour colour(left.colour, right.colour, columns);
    uint16_t x = uint16_t(left.x);
    for (uint16_t i = 0; i < columns; ++i) {
        fill_column(work, x, top.value(), bottom.value(), colour.integer);
        top.advance();
        bottom.advance();
        colour.advance();
        x = uint16_t(x + 1);
    }
}

}  // namespace parts::part3
