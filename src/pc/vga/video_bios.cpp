#include "pc/vga/video_bios.h"

#include <array>

#include "pc/bios.h"
#include "pc/machine.h"
#include "pc/vga/vga.h"

namespace pc::vga {

namespace {

// The register values the BIOS programs for a mode.
struct ModeTable {
    uint8_t number;
    uint8_t misc;
    std::array<uint8_t, 4> sequencer;  // SR01-SR04
    std::array<uint8_t, Crtc::kRegisterCount> crtc;
    std::array<uint8_t, AttributeController::kRegisterCount - 1> attribute;  // AR00-AR13
    std::array<uint8_t, GraphicsController::kRegisterCount> graphics;
};

constexpr ModeTable kModes[] = {
    {0x13,
     0x63,
     {0x01, 0x0F, 0x00, 0x0E},
     {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF},
     {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09,
      0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x41, 0x00, 0x0F, 0x00},
     {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF}},
    {0x0D,
     0x63,
     {0x09, 0x0F, 0x00, 0x06},
     {0x2D, 0x27, 0x28, 0x90, 0x2B, 0x80, 0xBF, 0x1F, 0x00, 0xC0, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x9C, 0x8E, 0x8F, 0x14, 0x00, 0x96, 0xB9, 0xE3, 0xFF},
     {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x10, 0x11,
      0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x01, 0x00, 0x0F, 0x00},
     {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF}},
};

const ModeTable* find_mode(uint8_t number) {
    for (const ModeTable& m : kModes)
        if (m.number == number) return &m;
    return nullptr;
}

// Entries 10h-1Fh of the 256-colour table.
constexpr uint8_t kGreyRamp[16] = {0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                   0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};

// Entries 20h-F7h: nine blocks of 24 hues, each block with five levels.
constexpr uint8_t kHueLevels[9][5] = {
    {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
    {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
    {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10},
};

// Level of one component around the hue circle of 24 steps.
constexpr int hue_level(int step) {
    step = ((step % 24) + 24) % 24;
    if (step < 4) return step;
    if (step < 12) return 4;
    if (step < 16) return 16 - step;
    return 0;
}

}  // namespace

DacColour default_ega_colour(uint8_t index) {
    if (index >= 64) return {};
    uint8_t intensity = (index & 0x10) ? 0x15 : 0;
    auto level = [&](int bit) { return uint8_t(((index >> bit) & 1 ? 0x2A : 0) + intensity); };
    DacColour c{level(2), level(1), level(0)};
    if ((index & 0x17) == 0x06) c.g = 0x15;  // brown
    return c;
}

DacColour default_256_colour(uint8_t index) {
    if (index < 16) {
        // The 16 colours as the 16-colour modes show them through AR = 00-07, 10-17.
        return default_ega_colour(uint8_t((index & 0x07) | ((index & 0x08) << 1)));
    }
    if (index < 32) {
        uint8_t v = kGreyRamp[index - 16];
        return {v, v, v};
    }
    if (index >= 248) return {};
    int block = (index - 32) / 24;
    int step = (index - 32) % 24;
    const uint8_t* v = kHueLevels[block];
    return {v[hue_level(step)], v[hue_level(step - 8)], v[hue_level(step + 8)]};
}

VideoBios::VideoBios(Machine& machine, Vga& vga) : machine_(machine), vga_(vga) {
    handler_ = machine_.register_handler("int10 video bios", [this](Regs& r) { handle(r); });
    machine_.set_vector(0x10, handler_);
}

VideoBios::~VideoBios() {
    machine_.unregister_handler(handler_);
}

void VideoBios::handle(Regs& regs) {
    switch (regs.ah()) {
        case 0x00:
            set_mode(regs.al());
            return;
        case 0x10:
            switch (regs.al()) {
                case 0x00:
                    set_attribute_register(regs.bl(), regs.bh());
                    return;
                case 0x02:
                    set_all_palette_registers(FarPtr{regs.es, regs.dx});
                    return;
                case 0x10:
                    set_dac_register(uint8_t(regs.bx), DacColour{regs.dh(), regs.ch(), regs.cl()});
                    return;
                case 0x12:
                    set_dac_block(regs.bx, regs.cx, FarPtr{regs.es, regs.dx});
                    return;
                default:
                    return;
            }
        default:
            return;
    }
}

bool VideoBios::set_mode(uint8_t mode) {
    bool keep_memory = mode & 0x80;
    const ModeTable* table = find_mode(mode & 0x7F);
    if (!table) return false;

    // Sequencer held in reset while the clocking and the memory mode change.
    vga_.out8(Vga::kSequencerIndexPort, Sequencer::kReset);
    vga_.out8(Vga::kSequencerDataPort, 0x01);
    for (uint8_t i = 0; i < 4; ++i) {
        vga_.out8(Vga::kSequencerIndexPort, uint8_t(i + 1));
        vga_.out8(Vga::kSequencerDataPort, table->sequencer[i]);
    }
    vga_.out8(Vga::kMiscOutputWritePort, table->misc);
    vga_.out8(Vga::kSequencerIndexPort, Sequencer::kReset);
    vga_.out8(Vga::kSequencerDataPort, 0x03);

    vga_.out8(Vga::kCrtcIndexPort, Crtc::kVerticalRetraceEnd);
    vga_.out8(Vga::kCrtcDataPort, uint8_t(vga_.in8(Vga::kCrtcDataPort) & 0x7F));
    for (uint8_t i = 0; i < Crtc::kRegisterCount; ++i) {
        vga_.out8(Vga::kCrtcIndexPort, i);
        vga_.out8(Vga::kCrtcDataPort, table->crtc[i]);
    }

    vga_.in8(Vga::kInputStatus1Port);
    for (uint8_t i = 0; i < table->attribute.size(); ++i) {
        vga_.out8(Vga::kAttributePort, i);
        vga_.out8(Vga::kAttributePort, table->attribute[i]);
    }
    vga_.out8(Vga::kAttributePort, AttributeController::kColourSelect);
    vga_.out8(Vga::kAttributePort, 0x00);

    for (uint8_t i = 0; i < GraphicsController::kRegisterCount; ++i) {
        vga_.out8(Vga::kGraphicsIndexPort, i);
        vga_.out8(Vga::kGraphicsDataPort, table->graphics[i]);
    }

    vga_.out8(Vga::kPelMaskPort, 0xFF);
    load_default_dac(table->number);
    vga_.out8(Vga::kAttributePort, AttributeController::kPaletteAddressSource);

    if (!keep_memory) clear_video_memory();
    write_bios_data(table->number, keep_memory);
    return true;
}

void VideoBios::load_default_dac(uint8_t mode) {
    vga_.out8(Vga::kDacWriteIndexPort, 0);
    for (int i = 0; i < 256; ++i) {
        DacColour c =
            mode == 0x13 ? default_256_colour(uint8_t(i)) : default_ega_colour(uint8_t(i));
        vga_.out8(Vga::kDacDataPort, c.r);
        vga_.out8(Vga::kDacDataPort, c.g);
        vga_.out8(Vga::kDacDataPort, c.b);
    }
}

// The whole 64 KB of CPU space at A0000h, through the pipeline as the mode set it up: in the
// chained mode that is every fourth byte of each plane, in a planar mode all of every plane.
void VideoBios::clear_video_memory() {
    for (uint32_t a = 0xA0000; a < 0xB0000; ++a) machine_.memory().write8(a, 0);
}

void VideoBios::write_bios_data(uint8_t mode, bool kept_memory) {
    Memory& mem = machine_.memory();
    mem.write8(kBiosDataSegment, kBdaVideoMode, mode);
    mem.write16(kBiosDataSegment, 0x4A, 40);      // columns
    mem.write16(kBiosDataSegment, 0x4C, 0x2000);  // page size
    mem.write16(kBiosDataSegment, 0x4E, 0);       // page offset
    for (uint16_t off = 0x50; off < 0x60; off += 2) mem.write16(kBiosDataSegment, off, 0);
    mem.write8(kBiosDataSegment, 0x62, 0);  // active page
    mem.write16(kBiosDataSegment, 0x63, Vga::kCrtcIndexPort);
    mem.write8(kBiosDataSegment, 0x84, 24);  // rows - 1
    mem.write16(kBiosDataSegment, 0x85, 8);  // character height
    uint8_t info = mem.read8(kBiosDataSegment, 0x87);
    mem.write8(kBiosDataSegment, 0x87, uint8_t((info & 0x7F) | (kept_memory ? 0x80 : 0)));
}

void VideoBios::set_attribute_register(uint8_t index, uint8_t value) {
    vga_.in8(Vga::kInputStatus1Port);
    vga_.out8(Vga::kAttributePort, uint8_t(index & 0x1F));
    vga_.out8(Vga::kAttributePort, value);
    vga_.out8(Vga::kAttributePort, AttributeController::kPaletteAddressSource);
}

void VideoBios::set_all_palette_registers(FarPtr table) {
    const Memory& mem = machine_.memory();
    vga_.in8(Vga::kInputStatus1Port);
    for (uint8_t i = 0; i < 16; ++i) {
        vga_.out8(Vga::kAttributePort, i);
        vga_.out8(Vga::kAttributePort, mem.read8(table.segment, uint16_t(table.offset + i)));
    }
    vga_.out8(Vga::kAttributePort, AttributeController::kOverscan);
    vga_.out8(Vga::kAttributePort, mem.read8(table.segment, uint16_t(table.offset + 16)));
    vga_.out8(Vga::kAttributePort, AttributeController::kPaletteAddressSource);
}

void VideoBios::set_dac_register(uint8_t index, DacColour colour) {
    vga_.out8(Vga::kDacWriteIndexPort, index);
    vga_.out8(Vga::kDacDataPort, colour.r);
    vga_.out8(Vga::kDacDataPort, colour.g);
    vga_.out8(Vga::kDacDataPort, colour.b);
}

void VideoBios::set_dac_block(uint16_t first, uint16_t count, FarPtr table) {
    const Memory& mem = machine_.memory();
    vga_.out8(Vga::kDacWriteIndexPort, uint8_t(first));
    uint16_t off = table.offset;
    for (uint32_t i = 0; i < uint32_t(count) * 3; ++i, ++off)
        vga_.out8(Vga::kDacDataPort, mem.read8(table.segment, off));
}

}  // namespace pc::vga
