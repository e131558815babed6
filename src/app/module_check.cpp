/*
 * Judges from a module's bytes whether a host would find music in them, and says in words what is
 * wrong if not. The four signature bytes and the chosen host first give a Reading: the layout, the
 * channel count and the shortest sample that counts. One shared routine then checks the bytes
 * against that Reading and stops at the first problem. An empty string means that no problem was
 * found, or that the file could not be read.
 */
#include "app/module_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <vector>

#include "hosts/gus/module.h"
#include "hosts/gus/module_loader.h"
#include "pc/kit/module_layout.h"

namespace app {

namespace {

namespace kit = pc::kit;

// The layout of a module file as one host reads it.
struct Reading {
    // Points at one of the kit's own layout constants; a Reading does not own it.
    const kit::ModuleLayout* layout;
    // Four letters at the signature's place that the host does not know, or nothing.
    std::string unknown_signature;
    // Sets the size of a pattern, and so where the sample data begins.
    uint32_t channels;
    // Shorter samples than this many words are not read from the file.
    uint16_t shortest_read_words;
};

// The card host leaves samples of one or two words out; the kit reads every one.
constexpr uint16_t kCardHostShortestSample = 3;
constexpr uint16_t kKitShortestSample = 1;
constexpr uint8_t kLoudest = 64;
constexpr uint8_t kLargestFinetune = 15;
constexpr uint32_t kLongestSong = kit::kOrderEntries;

// A file too short to hold a signature gives four zero bytes, which signature_text does not take
// for text.
std::array<uint8_t, 4> signature_of(std::span<const uint8_t> bytes) {
    std::array<uint8_t, 4> signature{};
    if (bytes.size() >= kit::kSignatureOffset + signature.size())
        std::copy_n(bytes.begin() + kit::kSignatureOffset, signature.size(), signature.begin());
    return signature;
}

// The signature as text when it reads as one (another tracker's, such as "8CHN" to the kit),
// else nothing: an older module has pattern data there.
std::string signature_text(const std::array<uint8_t, 4>& signature) {
    // The lambda takes uint8_t, so isalnum never gets a negative value, for which it is undefined.
    bool letters = std::all_of(signature.begin(), signature.end(),
                               [](uint8_t c) { return std::isalnum(c) || c == '.' || c == '!'; });
    return letters ? std::string(signature.begin(), signature.end()) : "";
}

// The card host knows more signatures than the kit, some with more channels; both take a
// file without one as the older form.
Reading card_host_reading(const std::array<uint8_t, 4>& signature) {
    // A match on all the letters of a table entry means the 31-instrument layout with that entry's
    // channels; no match falls through to the 15-instrument form with 4.
    for (const hosts::gus::Signature& known : hosts::gus::signature_table)
        if (std::equal(known.text.begin(), known.text.end(), signature.begin()))
            return Reading{&kit::kLayout31, {}, known.channel_count, kCardHostShortestSample};
    return Reading{&kit::kLayout15, signature_text(signature), 4, kCardHostShortestSample};
}

Reading mixing_host_reading(const std::array<uint8_t, 4>& signature) {
    const kit::ModuleLayout& layout = kit::layout_for_signature(signature);
    // Compares addresses, not contents: only when the kit fell back to its 15-instrument layout
    // can the four bytes be a signature it does not know.
    std::string unknown = &layout == &kit::kLayout15 ? signature_text(signature) : "";
    return Reading{&layout, unknown, 4, kKitShortestSample};
}

std::string instrument_problem(const kit::SampleHeader& header, int instrument) {
    // Instruments are counted from 0 in the code and from 1 in messages.
    std::string which = "instrument " + std::to_string(instrument + 1);
    if (header.volume > kLoudest)
        return which + " has volume " + std::to_string(header.volume) + ", above " +
               std::to_string(kLoudest);
    if (header.finetune > kLargestFinetune)
        return which + " has finetune " + std::to_string(header.finetune) + ", above " +
               std::to_string(kLargestFinetune);
    return {};
}

// Also true for an empty span, so problem_in rules that case out first, with a message of its own.
bool all_zero(std::span<const uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

std::string problem_in(std::span<const uint8_t> bytes, const Reading& reading) {
    const kit::ModuleLayout& layout = *reading.layout;
    const std::string form = std::to_string(layout.instruments) + "-instrument module";
    const std::string read_as =
        "read as a " + form +
        (reading.unknown_signature.empty()
             ? ""
             : " (the host knows no signature \"" + reading.unknown_signature + "\")");
    // This must come first: the song length, sample headers and orders below are read through raw
    // pointers with no further bounds check.
    if (bytes.size() < layout.pattern_offset)
        return "it is " + std::to_string(bytes.size()) + " bytes, shorter than the header of a " +
               form + " (" + std::to_string(layout.pattern_offset) + " bytes)";

    const uint8_t* song = bytes.data() + layout.song_length_offset;
    if (song[0] == 0 || song[0] > kLongestSong)
        return read_as + ", its song is " + std::to_string(song[0]) + " positions long, not 1 to " +
               std::to_string(kLongestSong);
    uint64_t sample_bytes = 0;
    for (int i = 0; i < layout.instruments; ++i) {
        kit::SampleHeader header = kit::decode_sample_header(bytes.data(), i);
        if (std::string problem = instrument_problem(header, i); !problem.empty())
            return read_as + ", its " + problem;
        // Samples below the host's limit add nothing: a module whose samples are all two words
        // long has no sample data for the card host, but has some for the kit.
        if (header.length_words >= reading.shortest_read_words)
            sample_bytes += header.length_bytes();
    }

    const uint8_t* orders = song + 2;
    // Looks through the whole order table, not just the positions the song plays, so an entry past
    // the song's end counts too. A highest entry of 9 means 10 patterns, since they are numbered
    // from 0.
    uint32_t patterns = uint32_t(*std::max_element(orders, orders + kit::kOrderEntries)) + 1;
    uint64_t patterns_end = layout.pattern_offset + uint64_t(patterns) * reading.channels *
                                                        kit::kRowsPerPattern * kit::kCellBytes;
    // A file that ends exactly with its patterns passes here and is caught below as having no
    // samples. This check also keeps the subspan offset within the file.
    if (bytes.size() < patterns_end)
        return "it is cut short: its " + std::to_string(patterns) + " patterns end at byte " +
               std::to_string(patterns_end) + ", the file at byte " + std::to_string(bytes.size());
    if (sample_bytes == 0) return "it has no sample data: every instrument is empty";
    std::span<const uint8_t> samples = bytes.subspan(size_t(patterns_end));
    if (samples.empty()) return "it has no sample data: the file ends with its patterns";
    // Looks at no more than the instruments declare, so extra bytes at the end of the file cannot
    // hide silent samples. Samples that are cut short are judged by the part that is there.
    if (all_zero(samples.first(size_t(std::min<uint64_t>(samples.size(), sample_bytes)))))
        return "its sample data is all zero, which plays as silence";
    return {};
}

}  // namespace

std::string module_problem(std::span<const uint8_t> bytes, Sound sound) {
    if (bytes.empty()) return "it is empty";
    std::array<uint8_t, 4> signature = signature_of(bytes);
    return problem_in(
        bytes, sound == Sound::Gus ? card_host_reading(signature) : mixing_host_reading(signature));
}

std::string module_file_problem(const std::filesystem::path& file, Sound sound) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    // The default-constructed second iterator marks the end of the stream; an empty file gives an
    // empty vector, which module_problem reports.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (in.bad()) return {};
    return module_problem(bytes, sound);
}

}  // namespace app
