#include "parts/part3/fade_to_black_effect.h"

#include "art/part3.h"
#include "toolkit/fade_to_black.h"

namespace parts::part3 {

FadeToBlackEffect::FadeToBlackEffect() : EffectModule(&FadeToBlackEffect::fade_to_black_frame) {}

void FadeToBlackEffect::fade_to_black_frame(pc::Machine& m, uint16_t t) {
    toolkit::fade_to_black(m, toolkit::Palette::from(art::part3::handover_palette()),
                           toolkit::falling_fade_factor(t, 1));
}

}  // namespace parts::part3
