#pragma once
#include "art/music/section_writer.h"

// The song's sections, one writer each, in the order they play. Dusk (A minor) runs under the
// first part and doubles as the credits music; night (E minor), amber (F major) and dawn
// (B minor to D major) follow the other three parts.
namespace art::music {

void dusk_intro(SectionWriter& w);
void dusk_hush(SectionWriter& w);
void dusk_theme(SectionWriter& w);
void dusk_break(SectionWriter& w);
void dusk_drive(SectionWriter& w);
void dusk_drive_answer(SectionWriter& w);
void dusk_return(SectionWriter& w);
void dusk_float(SectionWriter& w);
void dusk_build(SectionWriter& w);
void dusk_lights(SectionWriter& w);
void dusk_fade(SectionWriter& w);
void dusk_cadence(SectionWriter& w);

void night_rise(SectionWriter& w);
void night_pulse(SectionWriter& w);
void night_trail(SectionWriter& w);
void night_unfold(SectionWriter& w);
void night_drift(SectionWriter& w);

void amber_glow(SectionWriter& w);
void amber_boxes(SectionWriter& w);
void amber_city(SectionWriter& w);
void amber_mesh(SectionWriter& w);
void amber_jelly(SectionWriter& w);
void amber_pop(SectionWriter& w);
void amber_dusk(SectionWriter& w);

void dawn_break(SectionWriter& w);
void dawn_hex(SectionWriter& w);
void dawn_octagon(SectionWriter& w);
void dawn_rect(SectionWriter& w);
void dawn_follow(SectionWriter& w);
void dawn_sunrise(SectionWriter& w);
void dawn_coda(SectionWriter& w);

}  // namespace art::music
