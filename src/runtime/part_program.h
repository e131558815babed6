#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "pc/dos/program.h"
#include "runtime/effect_module.h"
#include "runtime/shared_blocks.h"
#include "runtime/timeline_driver.h"

namespace runtime {

// The fixed frame of a show part: its start tick, its timeline, what its shared blocks hold at
// load and its end action.
struct PartLayout {
    uint16_t start_tick = 0;
    std::span<const TimelineEntry> timeline_table;
    std::vector<SharedBlockImage> shared_blocks;  // shared_block_a first; at most two
    EndAction end_action = EndAction::none;
};

// A show part as a DOS program whose entry is the timeline driver. The image is the prefix and
// the shared blocks, one after the other. A part derives from it, owns its modules as members
// and hands them over in slot order:
//
//   class Part4 final : public runtime::PartProgram {
//   public:
//       Part4() : PartProgram(kPart4Layout) { set_modules({&quad_swing_, &lens_window_}); }
//   private:
//       QuadSwingEffect quad_swing_;
//       LensWindowEffect lens_window_{shared_block_records()};
//   };
class PartProgram : public pc::dos::Program {
  public:
    uint16_t min_paragraphs() const override;
    void load(pc::Machine& machine, uint16_t psp_segment) override;
    void run(pc::Machine& machine, uint16_t psp_segment) override;

    const PartLayout& layout() const { return layout_; }
    const SharedBlockRecords& shared_block_records() const { return records_; }
    // Where block i lies for a program whose prefix is at `psp_segment`.
    uint16_t shared_block_segment(uint16_t psp_segment, size_t i) const;
    Timeline timeline() const;

  protected:
    explicit PartProgram(PartLayout layout);
    // The modules of slots 4, 8, 12, ... in that order.
    void set_modules(std::initializer_list<EffectModule*> modules);

  private:
    PartLayout layout_;
    std::vector<EffectModule*> module_entry_table_{nullptr};
    SharedBlockRecords records_;
};

}  // namespace runtime
