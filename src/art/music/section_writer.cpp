#include "art/music/section_writer.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "art/music/pitch.h"

namespace art::music {

SectionWriter::SectionWriter(Score& score, int section, std::string_view progression, uint64_t seed)
    : score_(score),
      first_row_(score.sections().at(size_t(section)).first_row),
      rows_(score.sections().at(size_t(section)).rows),
      chords_(parse_progression(progression, rows_)),
      prng_(seed) {}

ScoreCell& SectionWriter::cell(int row, int channel) {
    return const_cast<ScoreCell&>(std::as_const(*this).cell(row, channel));
}

const ScoreCell& SectionWriter::cell(int row, int channel) const {
    if (!contains(row) || channel < 0 || channel >= kChannels) {
        throw std::out_of_range("cell " + std::to_string(row) + "/" + std::to_string(channel) +
                                " outside the section");
    }
    return score_.row(first_row_ + row).cells[size_t(channel)];
}

const ChordSpan& SectionWriter::span_at(int row) const {
    for (const ChordSpan& span : chords_) {
        if (row >= span.first_row && row < span.first_row + span.rows) return span;
    }
    throw std::out_of_range("no chord at row " + std::to_string(row));
}

const Chord& SectionWriter::chord_at(int row) const {
    return span_at(row).chord;
}

void SectionWriter::set_speed(int row, int speed) {
    if (!contains(row) || speed < 1 || speed > 31) throw std::out_of_range("bad speed");
    score_.row(first_row_ + row).speed = uint8_t(speed);
}

void SectionWriter::set_tempo(int row, int tempo) {
    // Multiples of 5 give both players exactly the same tick rate.
    if (!contains(row) || tempo < 32 || tempo > 255 || tempo % 5 != 0) {
        throw std::out_of_range("bad tempo " + std::to_string(tempo));
    }
    score_.row(first_row_ + row).tempo = uint8_t(tempo);
}

int SectionWriter::speed_at(int row) const {
    return score_.speed_at(first_row_ + row);
}

int SectionWriter::tempo_at(int row) const {
    return score_.tempo_at(first_row_ + row);
}

double SectionWriter::clock_tick(int row) const {
    return score_.clock_tick_at(first_row_ + row);
}

int SectionWriter::span_end(Span span) const {
    int end = span.rows < 0 ? rows_ : span.first + span.rows;
    if (span.first < 0 || end > rows_ || end < span.first) throw std::out_of_range("bad span");
    return end;
}

ScoreCell& SectionWriter::strike(int row, int channel, Instrument instrument, int pitch) {
    return hit(row, channel, instrument, tracker_note(pitch, instrument_info(instrument).c2_midi));
}

ScoreCell& SectionWriter::hit(int row, int channel, Instrument instrument, int note) {
    ScoreCell& c = cell(row, channel);
    c.note = note;
    c.instrument = instrument_number(instrument);
    return c;
}

}  // namespace art::music
