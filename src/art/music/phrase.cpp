#include "art/music/phrase.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "art/music/harmony.h"
#include "art/music/pitch.h"

namespace art::music {
namespace {

bool is_separator(char c) {
    return c == ' ' || c == '\n' || c == '|';
}

std::vector<std::string_view> split_tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && is_separator(text[pos])) ++pos;
        size_t end = pos;
        while (end < text.size() && !is_separator(text[end])) ++end;
        if (end > pos) tokens.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return tokens;
}

}  // namespace

Phrase parse_phrase(std::string_view text) {
    Phrase phrase;
    int length = 4;
    for (std::string_view token : split_tokens(text)) {
        auto fail = [&] {
            throw std::invalid_argument("bad melody token '" + std::string(token) + "'");
        };
        PhraseNote note;
        size_t i = 0;
        if (token[i] == '~') {
            note.glide = true;
            ++i;
        }
        if (i >= token.size()) fail();
        if (token[i] == '.') {
            ++i;
        } else {
            size_t pitch_end = i + 1;
            if (pitch_end < token.size() && (token[pitch_end] == '#' || token[pitch_end] == 'b')) {
                ++pitch_end;
            }
            ++pitch_end;  // octave digit
            if (pitch_end > token.size()) fail();
            note.pitch = parse_pitch(token.substr(i, pitch_end - i));
            i = pitch_end;
        }
        if (i < token.size() && token[i] == ':') {
            size_t digits = ++i;
            while (i < token.size() && token[i] >= '0' && token[i] <= '9') ++i;
            if (i == digits) fail();
            length = std::stoi(std::string(token.substr(digits, i - digits)));
        }
        for (; i < token.size(); ++i) {
            switch (token[i]) {
                case 'v':
                    note.vibrato = true;
                    break;
                case 'f':
                    note.fade = true;
                    break;
                case 's':
                    note.scoop = true;
                    break;
                default:
                    fail();
            }
        }
        if (length <= 0) fail();
        note.start = phrase.rows;
        note.length = length;
        phrase.rows += length;
        phrase.notes.push_back(note);
    }
    return phrase;
}

Phrase transposed(Phrase phrase, int semitones) {
    for (PhraseNote& note : phrase.notes) {
        if (note.pitch >= 0) note.pitch += semitones;
    }
    return phrase;
}

Phrase phrase_bars(const Phrase& phrase, int first, int count) {
    Phrase out;
    int from = first * kRowsPerBar, to = (first + count) * kRowsPerBar;
    for (PhraseNote note : phrase.notes) {
        if (note.start < from || note.start >= to) continue;
        note.start -= from;
        note.length = std::min(note.length, to - from - note.start);
        out.notes.push_back(note);
    }
    out.rows = to - from;
    return out;
}

Phrase restruck(const Phrase& phrase, int step) {
    Phrase out;
    out.rows = phrase.rows;
    for (const PhraseNote& note : phrase.notes) {
        if (note.pitch < 0 || note.length <= step) {
            out.notes.push_back(note);
            continue;
        }
        for (int offset = 0; offset < note.length; offset += step) {
            PhraseNote strike = note;
            strike.start = note.start + offset;
            strike.length = std::min(step, note.length - offset);
            strike.vibrato = strike.fade = false;
            strike.glide = note.glide && offset == 0;
            strike.scoop = note.scoop && offset == 0;
            out.notes.push_back(strike);
        }
    }
    return out;
}

Phrase concat(const std::vector<Phrase>& phrases) {
    Phrase out;
    for (const Phrase& phrase : phrases) {
        for (PhraseNote note : phrase.notes) {
            note.start += out.rows;
            out.notes.push_back(note);
        }
        out.rows += phrase.rows;
    }
    return out;
}

}  // namespace art::music
