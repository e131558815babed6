#include "parts/part1/title_spin_effect.h"

namespace parts::part1 {

TitleSpinEffect::TitleSpinEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry_reload, &TitleSpinEffect::title_spin_init,
                   &TitleSpinEffect::title_spin_frame),
      blocks_(blocks) {}

void TitleSpinEffect::title_spin_init(pc::Machine&) {}
void TitleSpinEffect::title_spin_frame(pc::Machine&, uint16_t) {}

}  // namespace parts::part1
