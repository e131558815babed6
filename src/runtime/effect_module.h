#pragma once
#include <cstdint>

namespace pc {
class Machine;
}

namespace runtime {

// How a module's entry treats its first call.
enum class EntryKind : uint8_t {
    run_once_entry,         // first call: set-up, then a frame with the same tick
    run_once_entry_reload,  // the same; the stub selects the module's segment again after set-up
    init_only_entry,        // first call: set-up alone; frames from the next call on
    init_only_entry_short,  // the same, from the short stub that keeps no copy of the tick
    direct_entry,           // every call is a frame; one-time work is the module's own business
};

// An effect module: its variables as members, a set-up routine and a frame routine, and the
// entry kind, declared once in the constructor:
//
//   class TerrainEffect final : public runtime::EffectModule {
//   public:
//       TerrainEffect()
//           : EffectModule(runtime::EntryKind::run_once_entry, &TerrainEffect::terrain_init,
//                          &TerrainEffect::terrain_frame) {}
//   private:
//       void terrain_init(pc::Machine& m);
//       void terrain_frame(pc::Machine& m, uint16_t local_tick);
//   };
//
// The set-up never sees the local tick; the frame draws at most one frame and returns.
class EffectModule {
  public:
    EffectModule(const EffectModule&) = delete;
    EffectModule& operator=(const EffectModule&) = delete;
    virtual ~EffectModule() = default;

    // The driver's far call of the module's entry.
    void enter(pc::Machine& machine, uint16_t local_tick);

    EntryKind entry_kind() const { return kind_; }
    // Whether the first call has run the set-up (from then on the entry goes straight to the
    // frame routine). Never set for a direct_entry module.
    bool set_up_done() const { return set_up_done_; }

  protected:
    template <class Module>
    EffectModule(EntryKind kind, void (Module::*init)(pc::Machine&),
                 void (Module::*frame)(pc::Machine&, uint16_t))
        : kind_(kind), init_(static_cast<Init>(init)), frame_(static_cast<Frame>(frame)) {}

    // A direct_entry module: its frame routine only.
    template <class Module>
    explicit EffectModule(void (Module::*frame)(pc::Machine&, uint16_t))
        : kind_(EntryKind::direct_entry), frame_(static_cast<Frame>(frame)) {}

  private:
    using Init = void (EffectModule::*)(pc::Machine&);
    using Frame = void (EffectModule::*)(pc::Machine&, uint16_t);

    EntryKind kind_;
    Init init_ = nullptr;
    Frame frame_;
    bool set_up_done_ = false;
};

}  // namespace runtime
