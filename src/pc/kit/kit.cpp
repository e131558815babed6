#include "pc/kit/kit.h"

#include "pc/bios.h"
#include "pc/kit/module_reader.h"
#include "pc/kit/playback.h"
#include "pc/kit/player_image.h"
#include "pc/lpt_dac.h"
#include "pc/machine.h"

namespace pc::kit {

namespace {
constexpr uint8_t kIcw1 = 0x11;  // edge triggered, cascade, ICW4 follows
constexpr uint8_t kIcw2 = 0x08;  // vectors 08h..0Fh
constexpr uint8_t kIcw3 = 0x04;  // slave on line 2
constexpr uint8_t kIcw4AutoEoi = 0x03;
constexpr uint8_t kIcw4NormalEoi = 0x01;
constexpr uint8_t kNonSpecificEoi = 0x20;
constexpr uint8_t kTimerMode3 = 0x36;  // channel 0, low then high byte, square wave
}  // namespace

Kit::Kit(Machine& machine) : machine_(machine) {
    mixer_address_ =
        machine_.register_handler("kit mixer", [this](Regs& regs) { on_timer_interrupt(regs); });
}

Kit::~Kit() {
    machine_.unregister_handler(mixer_address_);
}

void Kit::select_output() {
    if (words_.kit_output_device != kDeviceParallelDac) return;
    // The DAC hangs on the printer port; make sure the machine has it.
    machine_.component<LptDac>();
    output_port_ = machine_.memory().read16(kBiosDataSegment, kBdaPrinterPort1);
}

LoadResult Kit::load_module(FarPtr path) {
    if (loaded_) free_module();
    ReadOutcome outcome = read_module(machine_, path, module_);
    if (outcome.failed) return LoadResult{true, outcome.dos_error};
    loaded_ = true;
    player_image_ = build_player_image(module_, machine_.memory());
    return LoadResult{};
}

void Kit::start_playback() {
    if (playing_) return;
    words_.master_volume = kFullVolume;
    words_.channel_level = {};
    playback_ = std::make_unique<Playback>(module_, player_image_, words_.kit_timer_divisor);
    tick_countdown_ = 1;  // the first interrupt reads row 0

    program_pic(kIcw4AutoEoi);
    machine_.cli();
    saved_timer_vector_ = machine_.vector(kTimerVector);
    machine_.set_vector(kTimerVector, mixer_address_);
    program_timer(words_.kit_timer_divisor);
    playing_ = true;
    machine_.sti();
}

void Kit::stop_playback() {
    if (!playing_) return;
    bool interrupts_were_enabled = machine_.interrupts_enabled();
    machine_.cli();
    machine_.set_vector(kTimerVector, saved_timer_vector_);
    program_timer(0);
    program_pic(kIcw4NormalEoi);
    playing_ = false;
    playback_.reset();
    if (interrupts_were_enabled) machine_.sti();
}

void Kit::free_module() {
    if (playing_) stop_playback();
    release_module(machine_, module_);
    module_ = LoadedModule{};
    player_image_.clear();
    loaded_ = false;
}

uint32_t Kit::interrupts_per_tick() const {
    return playback_ ? playback_->interrupts_per_tick() : 0;
}

uint8_t Kit::volume_table(int channel) const {
    return playback_ ? playback_->volume_table(channel) : 0;
}

uint64_t Kit::player_ticks() const {
    return playback_ ? playback_->ticks() : 0;
}

void Kit::program_pic(uint8_t icw4) {
    machine_.out8(Pic::kCommandPort, kIcw1);
    machine_.out8(Pic::kDataPort, kIcw2);
    machine_.out8(Pic::kDataPort, kIcw3);
    machine_.out8(Pic::kDataPort, icw4);
    machine_.out8(Pic::kCommandPort, kNonSpecificEoi);
}

void Kit::program_timer(uint16_t divisor) {
    machine_.out8(Pit::kControlPort, kTimerMode3);
    machine_.out8(Pit::kChannel0Port, uint8_t(divisor));
    machine_.out8(Pit::kChannel0Port, uint8_t(divisor >> 8));
}

// The mixing interrupt: one sample out, and every N-th time a player tick. The 8259 is in
// automatic end of interrupt, so nothing is acknowledged; the old handler is not called.
void Kit::on_timer_interrupt(Regs&) {
    if (!playback_) return;
    machine_.out8(output_port_, playback_->next_output());
    if (--tick_countdown_ != 0) return;
    machine_.sti();  // samples go on while the tick runs
    playback_->tick(words_, machine_.memory());
    tick_countdown_ = playback_->interrupts_per_tick();
}

}  // namespace pc::kit
