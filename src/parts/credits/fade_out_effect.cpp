#include "parts/credits/fade_out_effect.h"

#include "art/credits.h"
#include "toolkit/fade_to_black.h"

namespace parts::credits {

FadeOutEffect::FadeOutEffect() : EffectModule(&FadeOutEffect::fade_out_frame) {}

void FadeOutEffect::fade_out_frame(pc::Machine& m, uint16_t t) {
    toolkit::fade_to_black(m, toolkit::Palette::from(art::credits::handover_palette()),
                           toolkit::falling_fade_factor(t, kRate));
}

}  // namespace parts::credits
