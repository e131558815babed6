#include "parts/part1/gouraud_object_effect.h"

namespace parts::part1 {

GouraudObjectEffect::GouraudObjectEffect(const runtime::SharedBlockRecords& blocks)
    : EffectModule(runtime::EntryKind::run_once_entry, &GouraudObjectEffect::gouraud_object_init,
                   &GouraudObjectEffect::gouraud_object_frame),
      blocks_(blocks) {}

void GouraudObjectEffect::gouraud_object_init(pc::Machine&) {}
void GouraudObjectEffect::gouraud_object_frame(pc::Machine&, uint16_t) {}

}  // namespace parts::part1
