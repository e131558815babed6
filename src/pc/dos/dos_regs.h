#pragma once
#include "pc/dos/dos_error.h"
#include "pc/regs.h"

namespace pc::dos {

// How int 21h reports: carry clear on success, carry set with the error code in AX.
inline void succeed(Regs& regs) {
    regs.set_carry(false);
}
inline void fail(Regs& regs, DosError error) {
    regs.ax = uint16_t(error);
    regs.set_carry(true);
}

}  // namespace pc::dos
