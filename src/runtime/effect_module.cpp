#include "runtime/effect_module.h"

namespace runtime {

void EffectModule::enter(pc::Machine& m, uint16_t local_tick) {
    if (kind_ != EntryKind::direct_entry && !set_up_done_) {
        if (init_) (this->*init_)(m);
        set_up_done_ = true;
        if (kind_ == EntryKind::init_only_entry || kind_ == EntryKind::init_only_entry_short)
            return;
    }
    (this->*frame_)(m, local_tick);
}

}  // namespace runtime
