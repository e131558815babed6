#include "toolkit/retrace.h"

#include "pc/machine.h"
#include "toolkit/vga_ports.h"

namespace toolkit {

// The machine's polling read gives the same reads at the same times as a loop of in8.
void wait_retrace(pc::Machine& machine) {
    machine.poll_in8(kInputStatus1, kVerticalRetraceBit, kVerticalRetraceBit);
}

void wait_retrace_end(pc::Machine& machine) {
    machine.poll_in8(kInputStatus1, kVerticalRetraceBit, 0);
}

}  // namespace toolkit
