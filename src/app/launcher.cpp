#include "app/launcher.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "app/dos_program_calls.h"
#include "pc/dos/dos_calls.h"
#include "pc/machine.h"

namespace app {

namespace {
// The launcher's own memory, in paragraphs past its prefix.
constexpr uint16_t kParamsSeg = 0x10;   // HostParams at offset 0
constexpr uint16_t kScratchSeg = 0x20;  // EXEC block, tail and path
}  // namespace

std::string encode_host_params_address(uint16_t segment, uint16_t offset) {
    std::string letters;
    for (uint16_t group : {offset, segment})
        for (int digit = 0; digit < 4; ++digit)
            letters.push_back(char('A' + ((group >> (4 * digit)) & 0xF)));
    return letters;
}

std::string launcher_tail(const std::string& host, uint16_t port, const std::string& child,
                          const std::string& module) {
    std::ostringstream tail;
    tail << ' ' << host << ' ' << std::hex << port << ' ' << child << ' ' << module;
    return tail.str();
}

void Launcher::run(pc::Machine& m, uint16_t psp) {
    std::istringstream words(pc::dos::calls::command_tail(m, psp));
    std::string host, port_text, child, module;
    words >> host >> port_text >> child >> module;
    uint16_t scratch = uint16_t(psp + kScratchSeg);
    unsigned port = 0;
    auto [end, error] =
        std::from_chars(port_text.data(), port_text.data() + port_text.size(), port, 16);
    if (module.empty() || error != std::errc() || end != port_text.data() + port_text.size() ||
        port > 0xFFFF) {
        print_text(m, scratch, "usage: LAUNCH host port child module\r\n");
        terminate(m, 1);
    }

    // HostParams: the port word, then the two zero-terminated paths.
    uint16_t params = uint16_t(psp + kParamsSeg);
    m.memory().write16(params, 0, uint16_t(port));
    put_asciiz(m, params, 2, child);
    put_asciiz(m, params, uint16_t(3 + child.size()), module);

    std::string tail = ' ' + encode_host_params_address(params, 0);
    if (!exec_program(m, scratch, host, tail)) {
        print_text(m, scratch, "Cannot start " + host + "\r\n");
        terminate(m, 1);
    }
    terminate(m, 0);
}

}  // namespace app
