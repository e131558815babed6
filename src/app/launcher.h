#pragma once
#include <string>

#include "pc/dos/program.h"

namespace app {

// LAUNCH.EXE: starts a music host the way the show's launcher does. Its command tail names the
// host, the card's port (hex), the child and the module: " GUSHOST.EXE 220 SEQUENCE.EXE
// RETRACE.MOD". It writes HostParams into its own memory and runs the host with a blank and the
// eight letters that encode the block's far address.
class Launcher : public pc::dos::Program {
  public:
    static constexpr const char* kName = "LAUNCH.EXE";
    uint16_t min_paragraphs() const override { return kParagraphs; }
    uint16_t max_paragraphs() const override { return kParagraphs; }
    void run(pc::Machine& machine, uint16_t psp) override;

    static constexpr uint16_t kParagraphs = 0x40;
};

// The eight letters for a far address: offset, then segment, each lowest digit first.
std::string encode_host_params_address(uint16_t segment, uint16_t offset);

// The launcher's command tail for one host run.
std::string launcher_tail(const std::string& host, uint16_t port, const std::string& child,
                          const std::string& module);

}  // namespace app
