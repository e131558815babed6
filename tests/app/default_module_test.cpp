#include <gtest/gtest.h>
#include <xmp.h>

#include "app/dos_program_calls.h"
#include "hosts/gus/module_loader.h"
#include "hosts/gus/player_state.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_calls.h"
#include "pc/gf1/gf1.h"
#include "pc/kit/kit.h"
#include "pc/machine.h"

namespace app {
namespace {

struct SongShape {
    int length = 0;
    int patterns = 0;
    std::vector<int> orders;
    friend bool operator==(const SongShape&, const SongShape&) = default;
};

template <typename Module>
SongShape shape_of(const Module& module) {
    SongShape s;
    s.length = module.song_length;
    s.patterns = module.pattern_count;
    for (int i = 0; i < s.length; ++i) s.orders.push_back(module.order_table[size_t(i)]);
    return s;
}

// A machine with DOS on the drive that holds the default module, and its path in DOS memory.
struct ModuleMachine {
    pc::Machine m;
    pc::FarPtr path;
    pc::FarPtr scratch;

    ModuleMachine() {
        m.component<pc::gf1::Gf1>();
        auto& dos = m.component<pc::dos::Dos>();
        dos.set_drive_root(RETRACE_TEST_DRIVE);
        uint16_t block = pc::dos::calls::allocate(m, 0x100).regs.ax;
        path = {block, 0};
        scratch = {block, 0x100};
        put_asciiz(m, block, 0, "RETRACE.MOD");
    }
};

TEST(DefaultModule, BothHostsAndLibxmpReadTheSameSong) {
    ModuleMachine gus_machine;
    hosts::gus::PlayerState state;
    ASSERT_EQ(hosts::gus::load_module(gus_machine.m, state, gus_machine.path, gus_machine.scratch),
              0);
    EXPECT_EQ(state.module.channel_count, 4);

    ModuleMachine kit_machine;
    auto& kit = kit_machine.m.component<pc::kit::Kit>();
    ASSERT_FALSE(kit.load_module(kit_machine.path).carry);
    EXPECT_TRUE(kit.module().thirty_one_instruments());

    xmp_context ctx = xmp_create_context();
    std::string file = std::string(RETRACE_TEST_DRIVE) + "/RETRACE.MOD";
    ASSERT_EQ(xmp_load_module(ctx, file.c_str()), 0);
    xmp_module_info info;
    xmp_get_module_info(ctx, &info);
    SongShape by_library;
    by_library.length = info.mod->len;
    by_library.patterns = info.mod->pat;
    for (int i = 0; i < info.mod->len; ++i) by_library.orders.push_back(info.mod->xxo[i]);
    xmp_release_module(ctx);
    xmp_free_context(ctx);

    EXPECT_GT(by_library.length, 1);
    EXPECT_EQ(shape_of(state.module), by_library);
    EXPECT_EQ(shape_of(kit.module()), by_library);
}

}  // namespace
}  // namespace app
