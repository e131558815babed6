#include "pc/dos/dos.h"
#include "pc/dos/dos_regs.h"

namespace pc::dos {

void Dos::allocate_memory(Regs& regs) {
    MemoryArena::Allocation result = arena_.allocate(regs.bx, current_psp());
    if (result.error != DosError::None) {
        fail(regs, result.error);
        if (result.error == DosError::NotEnoughMemory) regs.bx = result.largest;
        return;
    }
    regs.ax = result.segment;
    succeed(regs);
}

void Dos::free_memory(Regs& regs) {
    if (DosError error = arena_.free(regs.es); error != DosError::None) return fail(regs, error);
    succeed(regs);
}

void Dos::resize_memory(Regs& regs) {
    MemoryArena::Resize result = arena_.resize(regs.es, regs.bx);
    if (result.error != DosError::None) {
        fail(regs, result.error);
        if (result.error == DosError::NotEnoughMemory) regs.bx = result.available;
        return;
    }
    succeed(regs);
}

}  // namespace pc::dos
