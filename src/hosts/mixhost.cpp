#include "hosts/mixhost.h"

#include "hosts/host_front.h"
#include "hosts/mixhost_clock.h"
#include "pc/kit/kit.h"
#include "pc/machine.h"
#include "pc/pic.h"

namespace hosts {

namespace {

constexpr uint16_t kImageParagraphs = (MixHost::Image::kSize + 15) / 16;
// One pass of the fade's wait loop: a word load, a compare and a branch.
constexpr pc::Ticks kTickPollCost = pc::kTicksPerMicrosecond / 4;

// The messages in image order; the front prints one and exits.
enum class Message : uint8_t { TailCut1, Letter1, TailCut2, Letter2, Trailing, LoadFailed };
constexpr char kMessageLetters[] = {'B', 'c', 'd', 'e', 'A', 'f'};

Message message_for(TailCheck check) {
    switch (check) {
        case TailCheck::OffsetCut:
            return Message::TailCut1;
        case TailCheck::OffsetLetter:
            return Message::Letter1;
        case TailCheck::SegmentCut:
            return Message::TailCut2;
        case TailCheck::SegmentLetter:
            return Message::Letter2;
        // A path longer than its buffer is refused as a tail with too much in it.
        default:
            return Message::Trailing;
    }
}

class Front {
  public:
    Front(pc::Machine& m, uint16_t psp)
        : m_(m), psp_(psp), data_(uint16_t(psp + 0x10)), kit_(m.component<pc::kit::Kit>()) {}

    void run();

  private:
    pc::FarPtr at(uint16_t offset) const { return pc::FarPtr{data_, offset}; }
    void fail(Message message) {
        print_dos_string(m_, at(uint16_t(MixHost::Image::kMessages +
                                         uint8_t(message) * MixHost::Image::kMessageBytes)));
        exit_program(m_);
    }
    uint16_t poll_tick_count(const MixhostClock& clock) {
        m_.advance(kTickPollCost);
        return clock.tick_count();
    }

    pc::Machine& m_;
    uint16_t psp_;
    uint16_t data_;
    pc::kit::Kit& kit_;
};

void Front::run() {
    resize_program_block(m_, psp_, MixHost::kKeptParagraphs);
    TailDecode tail = decode_host_params_address(m_, psp_);
    if (!tail.ok()) return fail(message_for(tail.check));
    PathBuffers paths{at(MixHost::Image::kChildPath), at(MixHost::Image::kModulePath),
                      MixHost::kPathBufferBytes};
    TailCheck copied = copy_host_paths(m_, tail.params, paths);
    if (copied != TailCheck::Ok) return fail(message_for(copied));

    kit_.words().kit_output_device = pc::kit::kDeviceParallelDac;
    kit_.words().kit_timer_divisor = MixHost::kKitTimerDivisor;
    kit_.select_output();
    if (kit_.load_module(paths.module_path).carry) return fail(Message::LoadFailed);
    kit_.start_playback();

    MixhostClock clock(m_, kit_);
    clock.hook_tick_timer();
    pc::FarPtr saved_clock_vector = install_music_clock(m_, clock.clock_isr());

    exec_child(m_, paths.child_path, at(MixHost::Image::kExecParamBlock));

    fade_out_music([&] { return poll_tick_count(clock); }, kit_.words().master_volume);
    m_.out8(pc::Pic::kDataPort, 0x00);  // all eight lines unmasked
    clock.unhook_tick_timer();
    kit_.stop_playback();
    kit_.free_module();
    restore_music_clock(m_, saved_clock_vector);
    exit_program(m_);
}

}  // namespace

uint16_t MixHost::min_paragraphs() const {
    return uint16_t(0x10 + kImageParagraphs);
}

void MixHost::load(pc::Machine& m, uint16_t psp) {
    uint16_t data = uint16_t(psp + 0x10);
    for (uint16_t i = 0; i < Image::kMessages; ++i) m.write8(data, i, 0);
    for (uint16_t k = 0; k < Image::kMessageCount; ++k)
        write_dos_string(m, pc::FarPtr{data, uint16_t(Image::kMessages + k * Image::kMessageBytes)},
                         std::string{kMessageLetters[k], '\r', '\n'});
}

void MixHost::run(pc::Machine& m, uint16_t psp) {
    mixhost_main(m, psp);
}

void mixhost_main(pc::Machine& m, uint16_t psp) {
    Front(m, psp).run();
}

std::unique_ptr<pc::dos::Program> make_mixhost() {
    return std::make_unique<MixHost>();
}

}  // namespace hosts
