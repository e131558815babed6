#include "parts/part1/final_picture_effect.h"

#include "art/part1.h"
#include "parts/part1/work_buffer_copy.h"
#include "pc/machine.h"
#include "toolkit/fixed_step.h"
#include "toolkit/palette.h"
#include "toolkit/retrace.h"
#include "toolkit/rle.h"
#include "toolkit/segment.h"

namespace parts::part1 {

FinalPictureEffect::FinalPictureEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry, &FinalPictureEffect::final_picture_init,
                   &FinalPictureEffect::final_picture_frame),
      blocks_(blocks) {}

// No mode is set: the screen is the terrain's last, black frame, so the palette can go in at
// once.
void FinalPictureEffect::final_picture_init(pc::Machine& m) {
    toolkit::rle_unpack(toolkit::RleStream::of(art::part1::finale_picture()),
                        toolkit::Segment::of(m, blocks_.shared_block_a()), 0);
    toolkit::load_dac_block(m, 0, art::part1::finale_palette());
}

// Screen row y shows picture row floor(y * (t + 1) / 200). Past the window the step stays at 1,
// the finished picture, so no row reads past the picture's last.
void FinalPictureEffect::final_picture_frame(pc::Machine& m, uint16_t t) {
    toolkit::wait_retrace(m);
    toolkit::FixedStep step = t + 1 >= kRevealTicks
                                  ? toolkit::FixedStep{1, 0}
                                  : toolkit::FixedStep::ratio(uint16_t(t + 1), kRevealTicks);
    stretch_copy(m, blocks_.shared_block_a(), step);
}

}  // namespace parts::part1
