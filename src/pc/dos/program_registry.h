#pragma once
#include <map>
#include <string>

#include "pc/dos/program.h"

namespace pc::dos {

// The built-in programs by their DOS file names (`PART1.EXE`); EXEC looks the file name of
// a path up here.
class ProgramRegistry {
  public:
    // Throws std::invalid_argument for a name that is no 8.3 DOS file name.
    void add(const std::string& dos_name, ProgramFactory factory);
    // Nothing registered under that (upper-case) name: nullptr.
    const ProgramFactory* find(const std::string& dos_name) const;

  private:
    std::map<std::string, ProgramFactory> factories_;
};

}  // namespace pc::dos
