#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "pc/far_ptr.h"
#include "pc/machine.h"

// The steps that both music hosts take in the same way: decoding the command tail into the
// far address of HostParams, copying the two paths out of it with a bound, the DOS calls
// around them (resize, print, EXEC, exit), saving and restoring the music clock's vector 60h,
// and the closing fade.
//
// How a host uses it (mixhost.cpp is the worked example):
// - Keep the path buffers, the all-zero ExecParamBlock and the "$"-terminated messages in the
//   program's own image (segment psp + 10h); write them in Program::load.
// - run(): resize_program_block; decode_host_params_address and, on error, print the
//   host's message for the failing check; copy_host_paths with the host's buffer size and
//   treat kPathTooLong like a decoding error (same message); load and start the player;
//   install_music_clock with the host's handler (a HandlerSlot member keeps it alive and
//   unregisters it with the program); exec_child; fade_out_music with the host's way of
//   reading a tick (gushost: read_music_clock); stop; restore_music_clock; exit_program.
namespace hosts {

inline constexpr uint8_t kMusicClockVector = 0x60;
inline constexpr uint16_t kCommandTailOffset = 0x80;
inline constexpr uint16_t kExecParamBlockSize = 14;

// The checks of the command tail, in the order they are made; the first one that fails is
// reported.
enum class TailCheck : uint8_t {
    Ok,
    OffsetCut,      // the tail ends before the fourth letter
    OffsetLetter,   // one of letters 1..4 is not 'A'..'P'
    SegmentCut,     // the tail ends before the eighth letter
    SegmentLetter,  // one of letters 5..8 is not 'A'..'P'
    Trailing,       // characters follow the eighth letter
    PathTooLong,    // not a tail check: a path of HostParams does not fit its buffer
};

struct TailDecode {
    TailCheck check = TailCheck::Ok;
    pc::FarPtr params;  // HostParams; meaningful when check is Ok
    bool ok() const { return check == TailCheck::Ok; }
};

// Decodes the eight letters of the tail at psp:80h (length byte, one skipped character, then
// four letters of the offset and four of the segment, lowest hex digit first).
TailDecode decode_host_params_address(pc::Machine& machine, uint16_t psp_segment);

// Where a host keeps its copies of child_path and module_path.
struct PathBuffers {
    pc::FarPtr child_path;
    pc::FarPtr module_path;
    uint16_t capacity = 0;  // bytes per buffer, the terminating zero included
};

// Copies child_path and then module_path (each with its zero) from HostParams + 2 into the
// buffers. A path that does not fit is refused (PathTooLong) before anything past the buffer
// is written; the buffers then hold no meaningful path.
TailCheck copy_host_paths(pc::Machine& machine, pc::FarPtr params, const PathBuffers& buffers);

// Writes `text` followed by the '$' that ends a DOS string.
void write_dos_string(pc::Machine& machine, pc::FarPtr where, std::string_view text);

// --- DOS calls through int 21h ---
void resize_program_block(pc::Machine& machine, uint16_t psp_segment, uint16_t paragraphs);
void print_dos_string(pc::Machine& machine, pc::FarPtr text);
pc::FarPtr get_interrupt_vector(pc::Machine& machine, uint8_t vector);
void set_interrupt_vector(pc::Machine& machine, uint8_t vector, pc::FarPtr handler);
// EXEC (4B00h) with the host's path copy and its all-zero parameter block; neither the
// failure flag nor the child's return code is looked at.
void exec_child(pc::Machine& machine, pc::FarPtr child_path, pc::FarPtr exec_param_block);
// Function 4Ch with return code 0; under DOS this does not return.
void exit_program(pc::Machine& machine);

// Saves the current vector 60h (function 35h) and puts `handler` there (function 25h);
// returns the saved vector (saved_clock_vector).
pc::FarPtr install_music_clock(pc::Machine& machine, pc::FarPtr handler);
void restore_music_clock(pc::Machine& machine, pc::FarPtr saved_clock_vector);

// One call of the music clock on int 60h; returns AX.
uint16_t read_music_clock(pc::Machine& machine);

// Lowers master_volume by one at every change of the tick that read_tick returns, until it
// reaches 0 (16-bit: a fade that starts at 0 wraps and runs 65536 ticks). read_tick must let
// time pass on each call, as a poll does.
void fade_out_music(const std::function<uint16_t()>& read_tick, uint16_t& master_volume);

// A C++ handler at a far address that lives as long as its owner: a program destroyed in the
// middle of a run (a stopped machine) leaves no handler behind that calls into it.
class HandlerSlot {
  public:
    HandlerSlot(pc::Machine& machine, std::string name, pc::Handler handler);
    ~HandlerSlot();
    HandlerSlot(const HandlerSlot&) = delete;
    HandlerSlot& operator=(const HandlerSlot&) = delete;
    pc::FarPtr address() const { return address_; }

  private:
    pc::Machine& machine_;
    pc::FarPtr address_;
};

}  // namespace hosts
