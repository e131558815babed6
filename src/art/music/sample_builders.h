#pragma once
#include "art/music/module.h"
#include "art/music/synth.h"

// One function per synthesised sample; drum_samples.cpp and tonal_samples.cpp hold them.
namespace art::music {

Sample make_kick();
Sample make_snare();
Sample make_closed_hat();
Sample make_open_hat();
Sample make_tom();
Sample make_crash();
Sample make_noise();

Sample make_bass();
Sample make_deep_bass();
Sample make_pulse_lead();
Sample make_saw_lead();
Sample make_minor_pad();
Sample make_major_pad();
Sample make_bell();
Sample make_pluck();
Sample make_glass();

// A one-shot sample: faded tail, a silent first word (what a one-shot replays after its end on
// some players), even length.
Sample one_shot_sample(const char* name, synth::Wave wave);
// An attack followed by a loop, both of even length; the loop is what sustains.
Sample looped_sample(const char* name, const synth::Wave& attack, const synth::Wave& loop);

}  // namespace art::music
