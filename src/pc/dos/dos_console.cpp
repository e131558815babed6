#include "pc/dos/dos.h"
#include "pc/dos/memory_text.h"
#include "pc/machine.h"

namespace pc::dos {

void Dos::print_string(Regs& regs) {
    machine_.emit_console(read_dollar_string(machine_.memory(), regs.ds, regs.dx));
    regs.set_al('$');
}

}  // namespace pc::dos
