#pragma once
#include <cstdint>

#include "pc/far_ptr.h"
#include "pc/regs.h"
#include "pc/vga/dac.h"

namespace pc {
class Machine;
}

namespace pc::vga {

class Vga;

// The adapter's ROM services on int 10h: mode set (13h and 0Dh), attribute palette registers
// and DAC loads. They program the card through its own registers, the way the ROM code does;
// being on the card they cost no bus time beyond the interrupt itself.
class VideoBios {
  public:
    VideoBios(Machine& machine, Vga& vga);
    ~VideoBios();
    VideoBios(const VideoBios&) = delete;
    VideoBios& operator=(const VideoBios&) = delete;

    void handle(Regs& regs);

    // AH=00h. Bit 7 of `mode` keeps video memory. Returns false for a mode it does not know.
    bool set_mode(uint8_t mode);
    void set_attribute_register(uint8_t index, uint8_t value);         // AX=1000h
    void set_all_palette_registers(FarPtr table);                      // AX=1002h
    void set_dac_register(uint8_t index, DacColour colour);            // AX=1010h
    void set_dac_block(uint16_t first, uint16_t count, FarPtr table);  // AX=1012h

  private:
    void load_default_dac(uint8_t mode);
    void clear_video_memory();
    void write_bios_data(uint8_t mode, bool kept_memory);

    Machine& machine_;
    Vga& vga_;
    FarPtr handler_;
};

// The BIOS's default DAC contents: the 256-colour table of mode 13h and the 64 EGA colours of
// the 16-colour modes.
DacColour default_256_colour(uint8_t index);
DacColour default_ega_colour(uint8_t index);

}  // namespace pc::vga
