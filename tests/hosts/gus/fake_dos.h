#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pc/machine.h"

namespace hosts::gus::testing {

// The few int 21h functions the loader uses, over files held in memory: open, read, seek,
// close, allocate and free. Allocation is a bump allocator that can be told to fail.
class FakeDos {
  public:
    struct Read {
        uint16_t segment, offset, count;
        friend bool operator==(const Read&, const Read&) = default;
    };

    explicit FakeDos(pc::Machine& machine) : machine_(machine) {
        machine.set_vector(0x21,
                           machine.register_handler("fake dos", [this](pc::Regs& r) { call(r); }));
    }

    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<Read> reads;
    std::vector<uint16_t> allocations;  // paragraphs asked for
    std::vector<uint16_t> freed;
    int failing_allocation = -1;  // index of the allocation that fails
    uint16_t next_segment = 0x2000;
    int open_handles = 0;

  private:
    void call(pc::Regs& r) {
        r.set_carry(false);
        switch (r.ah()) {
            case 0x3D:
                open(r);
                break;
            case 0x3F:
                read(r);
                break;
            case 0x42:
                position_ = r.al() == 0 ? 0 : position_;
                break;
            case 0x3E:
                --open_handles;
                break;
            case 0x48:
                allocate(r);
                break;
            case 0x49:
                freed.push_back(r.es);
                break;
            default:
                r.set_carry(true);
                break;
        }
    }
    void open(pc::Regs& r) {
        std::string name;
        for (uint16_t i = 0;; ++i) {
            char c = char(machine_.memory().read8(r.ds, uint16_t(r.dx + i)));
            if (!c) break;
            name += c;
        }
        auto it = files.find(name);
        if (it == files.end()) {
            r.ax = 2;
            r.set_carry(true);
            return;
        }
        file_ = &it->second;
        position_ = 0;
        ++open_handles;
        r.ax = 5;
    }
    void read(pc::Regs& r) {
        reads.push_back({r.ds, r.dx, r.cx});
        uint16_t n = 0;
        for (; n < r.cx && position_ < file_->size(); ++n, ++position_)
            machine_.memory().write8(r.ds, uint16_t(r.dx + n), (*file_)[position_]);
        r.ax = n;
    }
    void allocate(pc::Regs& r) {
        int index = int(allocations.size());
        allocations.push_back(r.bx);
        if (index == failing_allocation) {
            r.ax = 8;
            r.bx = 0;
            r.set_carry(true);
            return;
        }
        r.ax = next_segment;
        next_segment = uint16_t(next_segment + r.bx);
    }

    pc::Machine& machine_;
    const std::vector<uint8_t>* file_ = nullptr;
    size_t position_ = 0;
};

}  // namespace hosts::gus::testing
