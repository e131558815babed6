#include "pc/dos/program_registry.h"

#include <optional>
#include <stdexcept>

#include "pc/dos/dos_path.h"

namespace pc::dos {

void ProgramRegistry::add(const std::string& dos_name, ProgramFactory factory) {
    std::optional<std::string> name = dos_name_of(dos_name);
    if (!name) throw std::invalid_argument("not a DOS file name: " + dos_name);
    factories_[*name] = std::move(factory);
}

const ProgramFactory* ProgramRegistry::find(const std::string& dos_name) const {
    auto it = factories_.find(dos_name);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace pc::dos
