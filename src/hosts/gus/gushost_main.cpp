#include "hosts/gus/gushost_main.h"

#include <string_view>

#include "hosts/gus/clock_isr.h"
#include "hosts/gus/gf1_reset.h"
#include "hosts/gus/module_loader.h"
#include "hosts/gus/player.h"
#include "hosts/host_front.h"
#include "pc/machine.h"

namespace hosts::gus {

namespace {

constexpr std::string_view kInternalError =
    "    Internal Error. Restart the computer and try again.";
constexpr std::string_view kFileNotFoundMessage = "    File or path not found!";
constexpr std::string_view kNotEnoughMemoryMessage = "    Not enough memory!";

// The host's data, in its image right after the prefix.
struct HostImage {
    static constexpr uint16_t kChildPath = 0x0000;
    static constexpr uint16_t kModulePath = kChildPath + kPathBufferBytes;
    static constexpr uint16_t kExecParamBlock = kModulePath + kPathBufferBytes;
    static constexpr uint16_t kInternalErrorText = 0x0100;
    static constexpr uint16_t kFileNotFoundText = 0x0140;
    static constexpr uint16_t kNotEnoughMemoryText = 0x0160;
    static constexpr uint16_t kHeaderBuffer = 0x0200;
    static constexpr uint16_t kEnd = kHeaderBuffer + kHeaderBufferBytes;

    explicit HostImage(uint16_t psp_segment) : segment(uint16_t(psp_segment + 0x10)) {}
    pc::FarPtr at(uint16_t offset) const { return {segment, offset}; }
    PathBuffers paths() const { return {at(kChildPath), at(kModulePath), kPathBufferBytes}; }

    uint16_t segment;
};
static_assert(HostImage::kEnd <= kGushostParagraphs * 16 - 0x100);

void print_and_exit(pc::Machine& machine, pc::FarPtr message) {
    print_dos_string(machine, message);
    exit_program(machine);
}

pc::FarPtr load_error_message(const HostImage& image, uint16_t load_error) {
    return image.at(load_error == kFileNotFound ? HostImage::kFileNotFoundText
                                                : HostImage::kNotEnoughMemoryText);
}

// Playback around the child: the player and the music clock go in, the child runs, the fade
// follows the clock, then everything comes out again.
void play_while_child_runs(pc::Machine& machine, PlayerState& state, const HostImage& image) {
    Player player(machine, state);
    player.player_start();
    HandlerSlot clock(machine, "gushost clock",
                      [&state](pc::Regs& regs) { gushost_clock_isr(state, regs); });
    pc::FarPtr saved_clock_vector = install_music_clock(machine, clock.address());

    exec_child(machine, image.at(HostImage::kChildPath), image.at(HostImage::kExecParamBlock));
    // The host's own stack comes back with interrupts disabled, then they run again.
    machine.cli();
    machine.sti();

    fade_out_music([&machine] { return read_music_clock(machine); }, state.module.master_volume);
    player.player_stop();
    free_patterns(machine, state);
    restore_music_clock(machine, saved_clock_vector);
}

}  // namespace

void GusHost::load(pc::Machine& machine, uint16_t psp_segment) {
    HostImage image(psp_segment);
    for (uint16_t offset = 0; offset < HostImage::kEnd; ++offset)
        machine.memory().write8(image.segment, offset, 0);
    write_dos_string(machine, image.at(HostImage::kInternalErrorText), kInternalError);
    write_dos_string(machine, image.at(HostImage::kFileNotFoundText), kFileNotFoundMessage);
    write_dos_string(machine, image.at(HostImage::kNotEnoughMemoryText), kNotEnoughMemoryMessage);
}

void gushost_main(pc::Machine& machine, uint16_t psp_segment) {
    HostImage image(psp_segment);
    resize_program_block(machine, psp_segment, kGushostParagraphs);

    TailDecode tail = decode_host_params_address(machine, psp_segment);
    // A path longer than its buffer is refused like a bad tail.
    if (!tail.ok() || copy_host_paths(machine, tail.params, image.paths()) != TailCheck::Ok)
        return print_and_exit(machine, image.at(HostImage::kInternalErrorText));

    PlayerState state;
    state.gus_base_port = machine.memory().read16(tail.params.segment, tail.params.offset);
    Gf1Io gf1(machine, state.gus_base_port);
    gf1_reset(gf1);
    song_reset(state.position);

    uint16_t load_error = load_module(machine, state, image.at(HostImage::kModulePath),
                                      image.at(HostImage::kHeaderBuffer));
    if (load_error != kLoaded)
        return print_and_exit(machine, load_error_message(image, load_error));

    play_while_child_runs(machine, state, image);
    exit_program(machine);
}

std::unique_ptr<pc::dos::Program> make_gushost() {
    return std::make_unique<GusHost>();
}

}  // namespace hosts::gus
