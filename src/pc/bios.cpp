#include "pc/bios.h"

#include "pc/machine.h"

namespace pc {

namespace {

void bios_timer_tick(Machine& m) {
    Memory& mem = m.memory();
    uint32_t ticks = mem.read32(kBiosDataSegment, kBdaTickCount) + 1;
    if (ticks >= kTicksPerDay) {
        ticks = 0;
        mem.write8(kBiosDataSegment, kBdaMidnightFlag, 1);
    }
    mem.write32(kBiosDataSegment, kBdaTickCount, ticks);
    m.out8(Pic::kCommandPort, 0x20);
}

}  // namespace

void install_bios(Machine& m) {
    FarPtr iret = m.register_handler("bios iret", [](Regs&) {});
    for (int n = 0; n < 256; ++n) m.set_vector(uint8_t(n), iret);
    m.set_vector(0x08, m.register_handler("bios timer", [&m](Regs&) { bios_timer_tick(m); }));

    Memory& mem = m.memory();
    mem.write16(kBiosDataSegment, kBdaPrinterPort1, kLpt1Port);
    mem.write16(kBiosDataSegment, kBdaEquipment, 0x4021);  // one printer, colour 80x25
    mem.write16(kBiosDataSegment, kBdaMemorySizeKb, 640);
    mem.write8(kBiosDataSegment, kBdaVideoMode, 0x03);

    // Program the board as the BIOS leaves it; these writes cost bus time like any other.
    m.out8(Pic::kCommandPort, 0x11);
    m.out8(Pic::kDataPort, 0x08);
    m.out8(Pic::kDataPort, 0x04);
    m.out8(Pic::kDataPort, 0x01);
    m.out8(Pic::kDataPort, kPowerOnPicMask);
    m.out8(Pit::kControlPort, 0x36);
    m.out8(Pit::kChannel0Port, 0x00);
    m.out8(Pit::kChannel0Port, 0x00);
}

}  // namespace pc
