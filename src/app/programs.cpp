#include "app/programs.h"

#include <memory>

#include "app/launcher.h"
#include "app/sequencer.h"
#include "app/standin_part.h"
#include "hosts/programs.h"
#include "parts/programs.h"
#include "pc/dos/dos.h"

namespace app {

void register_show_programs(pc::dos::Dos& dos) {
    dos.register_program(Launcher::kName, [] { return std::make_unique<Launcher>(); });
    dos.register_program(Sequencer::kName, [] { return std::make_unique<Sequencer>(); });
    // Stand-ins first; every part that is built replaces its own.
    for (const PartTimes& part : kPartTimes) {
        uint16_t start = part.start_tick, end = part.end_tick;
        dos.register_program(part.name,
                             [start, end] { return std::make_unique<StandinPart>(start, end); });
    }
    hosts::register_programs(dos);
    parts::register_programs(dos);
}

}  // namespace app
