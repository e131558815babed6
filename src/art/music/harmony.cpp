#include "art/music/harmony.h"

#include <stdexcept>
#include <string>

namespace art::music {
namespace {

Chord parse_chord(std::string_view name) {
    static constexpr int kLetterPitch[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') {
        throw std::invalid_argument("bad chord '" + std::string(name) + "'");
    }
    Chord chord;
    chord.root = kLetterPitch[name[0] - 'A'];
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        chord.root += name[i] == '#' ? 1 : -1;
        ++i;
    }
    chord.root = (chord.root + 12) % 12;
    chord.quality = i < name.size() && name[i] == 'm' ? Quality::Minor : Quality::Major;
    if (i < name.size() && (name[i] != 'm' || i + 1 != name.size())) {
        throw std::invalid_argument("bad chord '" + std::string(name) + "'");
    }
    return chord;
}

}  // namespace

const int kMinorScale[7] = {0, 2, 3, 5, 7, 8, 10};
const int kMajorScale[7] = {0, 2, 4, 5, 7, 9, 11};

std::vector<ChordSpan> parse_progression(std::string_view text, int total_rows) {
    std::vector<std::pair<Chord, int>> chords;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(' ', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view token = text.substr(pos, end - pos);
        pos = end + 1;
        if (token.empty()) continue;
        int rows = kRowsPerBar;
        size_t colon = token.find(':');
        if (colon != std::string_view::npos) {
            rows = std::stoi(std::string(token.substr(colon + 1)));
            token = token.substr(0, colon);
        }
        if (rows <= 0) throw std::invalid_argument("chord with no rows");
        chords.emplace_back(parse_chord(token), rows);
    }
    if (chords.empty()) throw std::invalid_argument("empty progression");
    std::vector<ChordSpan> spans;
    for (int row = 0, i = 0; row < total_rows; i = (i + 1) % int(chords.size())) {
        int rows = std::min(chords[size_t(i)].second, total_rows - row);
        spans.push_back({chords[size_t(i)].first, row, rows});
        row += rows;
    }
    return spans;
}

int pitch_at_or_above(int pitch_class, int lowest) {
    int pitch = lowest + ((pitch_class - lowest) % 12 + 12) % 12;
    return pitch;
}

}  // namespace art::music
