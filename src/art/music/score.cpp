#include "art/music/score.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace art::music {

int Score::add_section(std::string name, int rows) {
    if (rows <= 0) throw std::invalid_argument("section '" + name + "' has no rows");
    sections_.push_back({std::move(name), size(), rows});
    rows_.resize(rows_.size() + size_t(rows));
    return int(sections_.size()) - 1;
}

ScoreRow& Score::row(int index) {
    return const_cast<ScoreRow&>(std::as_const(*this).row(index));
}

const ScoreRow& Score::row(int index) const {
    if (index < 0 || index >= size()) throw std::out_of_range("score row " + std::to_string(index));
    return rows_[size_t(index)];
}

int Score::speed_at(int row) const {
    int speed = kDefaultSpeed;
    for (int r = 0; r <= row && r < size(); ++r) {
        if (rows_[size_t(r)].speed) speed = rows_[size_t(r)].speed;
    }
    return speed;
}

int Score::tempo_at(int row) const {
    int tempo = kDefaultTempo;
    for (int r = 0; r <= row && r < size(); ++r) {
        if (rows_[size_t(r)].tempo) tempo = rows_[size_t(r)].tempo;
    }
    return tempo;
}

double Score::clock_tick_at(int row) const {
    double ticks = 0;
    int speed = kDefaultSpeed, tempo = kDefaultTempo;
    for (int r = 0; r < row && r < size(); ++r) {
        const ScoreRow& current = rows_[size_t(r)];
        if (current.speed) speed = current.speed;
        if (current.tempo) tempo = current.tempo;
        ticks += row_clock_ticks(speed, tempo);
    }
    return ticks;
}

}  // namespace art::music
