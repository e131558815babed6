#include "art/music/song.h"

#include <stdexcept>
#include <string>

#include "art/music/instruments.h"
#include "art/music/pattern_packer.h"
#include "art/music/score.h"
#include "art/music/score_checks.h"
#include "art/music/sections.h"
#include "art/music/show_cues.h"

namespace art::music {
namespace {

struct SectionPlan {
    const char* name;
    int rows;
    const char* chords;
    void (*write)(SectionWriter&);
    uint16_t cue = 0;  // the show's change this section starts on, if any
};

// Row counts put each cued section on its change (at tempo 125, speed 6 a row is 8.4 ticks);
// the sections before parts two, three and four end in a ritardando that lands them on the
// tick. A host always starts the song at its first order, so the credits run hears the
// opening again: dusk's changes at 527, 3515 and 4715 are the credits' own.
const SectionPlan kPlan[] = {
    {"dusk intro", 30, "Am:30", dusk_intro},
    {"dusk hush", 32, "Am F", dusk_hush, show::kPart1},
    {"dusk theme", 64, "Am F C G", dusk_theme, show::kCreditsCorridor},
    {"dusk break", 20, "E:20", dusk_break},
    {"dusk drive", 64, "Dm Am F G", dusk_drive},
    {"dusk drive answer", 64, "Dm Am F E", dusk_drive_answer},
    {"dusk return", 64, "Am F E Am", dusk_return},
    {"dusk float", 64, "F G Am Am", dusk_float},
    {"dusk build", 24, "E:24", dusk_build},
    {"dusk lights", 144, "Am F C G Am F E Am G", dusk_lights, show::kCreditsLights},
    {"dusk fade", 32, "Am F", dusk_fade, show::kCreditsScroller},
    {"dusk cadence", 16, "E:8 Am:8", dusk_cadence},
    {"night rise", 32, "Em C", night_rise, show::kPart2},
    {"night pulse", 116, "Em C D Bm Em C B:20", night_pulse},
    {"night trail", 144, "Em Am C B Em Am B Em Em", night_trail},
    {"night unfold", 16, "B", night_unfold},
    {"night drift", 48, "Em C B", night_drift},
    {"amber glow", 32, "F Am", amber_glow, show::kPart3},
    {"amber boxes", 188, "F Am Bb C Dm Bb F C F Am Bb C:12", amber_boxes},
    {"amber city", 136, "Dm Bb F C Dm Bb F C:24", amber_city},
    {"amber mesh", 96, "Bb C Am Dm Bb C", amber_mesh},
    {"amber jelly", 84, "F Am Bb C F:20", amber_jelly},
    {"amber pop", 16, "C", amber_pop},
    {"amber dusk", 48, "Bb Gm A", amber_dusk},
    {"dawn break", 256, "Bm G D A", dawn_break, show::kPart4},
    {"dawn hex", 68, "Bm G D A A:4", dawn_hex},
    {"dawn octagon", 60, "G A F#m Bm:12", dawn_octagon},
    {"dawn rect", 84, "Bm G D A Bm:20", dawn_rect},
    {"dawn follow", 100, "G A Bm G Em A:20", dawn_follow},
    {"dawn sunrise", 32, "D G:8 A:8", dawn_sunrise},
    {"dawn coda", 32, "D:32", dawn_coda},
};

constexpr int kLoopSection = 2;  // after the coda the song goes on with the dusk theme
constexpr uint64_t kSeed = 0x5E7AC3;

}  // namespace

ComposedSong compose_default_song() {
    Score score;
    std::vector<int> indices;
    for (const SectionPlan& plan : kPlan)
        indices.push_back(score.add_section(plan.name, plan.rows));
    for (size_t i = 0; i < std::size(kPlan); ++i) {
        try {
            SectionWriter writer(score, indices[i], kPlan[i].chords, kSeed + 7919 * i);
            kPlan[i].write(writer);
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string("section '") + kPlan[i].name + "': " + e.what());
        }
    }
    ComposedSong song;
    song.module.title = "retrace";
    song.module.samples = build_samples();
    check_score(score, song.module.samples);
    PackedSong packed = pack_score(score, kLoopSection);
    song.module.patterns = std::move(packed.patterns);
    song.module.orders = std::move(packed.orders);
    for (size_t i = 0; i < std::size(kPlan); ++i) {
        if (!kPlan[i].cue) continue;
        const SectionMark& mark = score.sections()[size_t(indices[i])];
        song.cues.push_back({mark.name, packed.section_orders[i], kPlan[i].cue,
                             score.clock_tick_at(mark.first_row)});
    }
    return song;
}

}  // namespace art::music
