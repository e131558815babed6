#include "art/music/pattern_packer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "art/music/effects.h"
#include "art/music/pitch.h"

namespace art::music {
namespace {

using ChunkRow = std::array<ScoreCell, kChannels>;

struct Chunk {
    std::vector<ChunkRow> rows;
    std::string where;  // for error messages
};

// Puts a command into the row: first into a channel with no effect, else over an ornament.
void place_command(ChunkRow& row, uint8_t effect, uint8_t param, const std::string& where) {
    for (int pass = 0; pass < 2; ++pass) {
        for (int ch = kChannels - 1; ch >= 0; --ch) {
            ScoreCell& c = row[size_t(ch)];
            bool free = pass == 0 ? !c.has_effect() : c.optional;
            if (free) {
                c.set_effect(effect, param);
                return;
            }
        }
    }
    throw std::runtime_error("no free effect column for a flow command at " + where);
}

Chunk make_chunk(const Score& score, const SectionMark& section, int first, int rows) {
    Chunk chunk;
    chunk.where = section.name + " row " + std::to_string(first - section.first_row);
    for (int r = first; r < first + rows; ++r) {
        const ScoreRow& row = score.row(r);
        ChunkRow cells = row.cells;
        std::string where = section.name + " row " + std::to_string(r - section.first_row);
        if (row.speed) place_command(cells, fx::kSpeedTempo, row.speed, where);
        if (row.tempo) place_command(cells, fx::kSpeedTempo, row.tempo, where);
        chunk.rows.push_back(cells);
    }
    return chunk;
}

Cell to_cell(const ScoreCell& c) {
    Cell cell;
    cell.instrument = c.instrument;
    cell.period = c.note >= 0 ? note_period(c.note) : 0;
    cell.effect = c.effect;
    cell.param = c.param;
    return cell;
}

Pattern to_pattern(const Chunk& chunk) {
    Pattern p;
    for (size_t r = 0; r < chunk.rows.size(); ++r) {
        for (int ch = 0; ch < kChannels; ++ch)
            p.rows[r][size_t(ch)] = to_cell(chunk.rows[r][size_t(ch)]);
    }
    return p;
}

bool equals_tail(const Pattern& stored, const Pattern& candidate, int rows) {
    int from = kRowsPerPattern - rows;
    for (int r = 0; r < rows; ++r) {
        if (stored.rows[size_t(from + r)] != candidate.rows[size_t(r)]) return false;
    }
    return true;
}

class Packer {
  public:
    explicit Packer(PackedSong& song) : song_(song) {}

    void add(Chunk chunk, bool last, uint8_t loop_order) {
        int rows = int(chunk.rows.size());
        if (last) {
            place_command(chunk.rows.back(), fx::kPositionJump, loop_order, chunk.where);
        } else if (rows < kRowsPerPattern && play_from_inside(chunk)) {
            return;
        } else if (rows < kRowsPerPattern) {
            place_command(chunk.rows.back(), fx::kPatternBreak, 0, chunk.where);
        }
        store(to_pattern(chunk), rows);
    }

  private:
    // A short chunk equal to the end of a stored pattern plays as that pattern's tail: the
    // pattern before it breaks into the right row.
    bool play_from_inside(const Chunk& chunk) {
        int rows = int(chunk.rows.size());
        if (song_.orders.empty() || !last_pattern_is_new_) return false;
        Pattern candidate = to_pattern(chunk);
        // Not the pattern just before: its break would sit inside the tail it jumps to.
        for (size_t i = 0; i + 1 < song_.patterns.size(); ++i) {
            if (!equals_tail(song_.patterns[i], candidate, rows)) continue;
            Pattern& before = song_.patterns.back();
            PatternRow& last_row = before.rows[size_t(last_rows_ - 1)];
            uint8_t row = fx::break_row(kRowsPerPattern - rows);
            auto existing = std::find_if(last_row.begin(), last_row.end(), [](const Cell& c) {
                return c.effect == fx::kPatternBreak;
            });
            if (existing != last_row.end()) {
                existing->param = row;
            } else {
                auto free = std::find_if(last_row.begin(), last_row.end(),
                                         [](const Cell& c) { return !c.has_effect(); });
                if (free == last_row.end()) return false;
                free->effect = fx::kPatternBreak;
                free->param = row;
            }
            song_.orders.push_back(uint8_t(i));
            last_pattern_is_new_ = false;
            return true;
        }
        return false;
    }

    void store(const Pattern& pattern, int rows) {
        auto same = std::find(song_.patterns.begin(), song_.patterns.end(), pattern);
        if (same != song_.patterns.end()) {
            song_.orders.push_back(uint8_t(same - song_.patterns.begin()));
            last_pattern_is_new_ = false;
            return;
        }
        song_.patterns.push_back(pattern);
        song_.orders.push_back(uint8_t(song_.patterns.size() - 1));
        last_pattern_is_new_ = true;
        last_rows_ = rows;
    }

    PackedSong& song_;
    bool last_pattern_is_new_ = false;
    int last_rows_ = 0;
};

// Order positions are known before packing: one per chunk.
std::vector<int> first_orders(const Score& score) {
    std::vector<int> orders;
    int order = 0;
    for (const SectionMark& s : score.sections()) {
        orders.push_back(order);
        order += (s.rows + kRowsPerPattern - 1) / kRowsPerPattern;
    }
    orders.push_back(order);
    return orders;
}

}  // namespace

PackedSong pack_score(const Score& score, int loop_section) {
    PackedSong song;
    std::vector<int> orders = first_orders(score);
    song.section_orders.assign(orders.begin(), orders.end() - 1);
    if (orders.back() > kMaxOrders) throw std::runtime_error("song longer than 128 orders");
    uint8_t loop_order = uint8_t(orders.at(size_t(loop_section)));
    Packer packer(song);
    const auto& sections = score.sections();
    for (size_t s = 0; s < sections.size(); ++s) {
        const SectionMark& section = sections[s];
        for (int offset = 0; offset < section.rows; offset += kRowsPerPattern) {
            int rows = std::min(kRowsPerPattern, section.rows - offset);
            bool last = s + 1 == sections.size() && offset + rows == section.rows;
            packer.add(make_chunk(score, section, section.first_row + offset, rows), last,
                       loop_order);
        }
    }
    if (song.patterns.size() > kMaxPatterns) {
        throw std::runtime_error("song needs " + std::to_string(song.patterns.size()) +
                                 " patterns, more than 64");
    }
    return song;
}

}  // namespace art::music
