#include "parts/programs.h"

#include <memory>

#include "parts/credits/credits_program.h"
#include "parts/part1/part1_program.h"
#include "parts/part2/part2_program.h"
#include "parts/part3/part3_program.h"
#include "parts/part4/part4_program.h"
#include "pc/dos/dos.h"

namespace parts {

void register_programs(pc::dos::Dos& dos) {
    dos.register_program(part1::Part1Program::kDosName,
                         [] { return std::make_unique<part1::Part1Program>(); });
    dos.register_program(part2::Part2Program::kDosName,
                         [] { return std::make_unique<part2::Part2Program>(); });
    dos.register_program(part3::Part3Program::kDosName,
                         [] { return std::make_unique<part3::Part3Program>(); });
    dos.register_program(part4::Part4Program::kDosName,
                         [] { return std::make_unique<part4::Part4Program>(); });
    dos.register_program(credits::CreditsProgram::kDosName,
                         [] { return std::make_unique<credits::CreditsProgram>(); });
}

}  // namespace parts
