#include "toolkit/rle.h"

namespace toolkit {

namespace {

class Source {
  public:
    Source(std::span<const uint8_t> segment, uint16_t at) : segment_(segment), at_(at) {}
    uint8_t next() {
        uint8_t v = at_ < segment_.size() ? segment_[at_] : 0;
        at_ = uint16_t(at_ + 1);
        return v;
    }
    uint16_t offset() const { return at_; }

  private:
    std::span<const uint8_t> segment_;
    uint16_t at_;
};

}  // namespace

uint16_t rle_unpack(const RleStream& stream, Segment out, uint16_t at) {
    Source in(stream.segment, stream.start);
    do {
        uint8_t control = in.next();
        if (control < 0x80) {
            uint8_t value = in.next();
            out.fill(at, control + 2u, value);
            at = uint16_t(at + control + 2);
        } else {
            for (int n = 256 - control; n > 0; --n) {
                out.write8(at, in.next());
                at = uint16_t(at + 1);
            }
        }
    } while (in.offset() < stream.end);
    return at;
}

}  // namespace toolkit
