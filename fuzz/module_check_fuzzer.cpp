// A module file as the front end looks at it before the show, for both hosts: whatever the
// bytes, the check reads only inside them and its reason is one line.
#include <string>

#include "app/module_check.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    for (app::Sound sound : {app::Sound::Gus, app::Sound::Lpt}) {
        std::string problem = app::module_problem(bytes, sound);
        fuzz::require(problem.find('\n') == std::string::npos, "the reason is one line");
    }
    return 0;
}
