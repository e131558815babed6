#pragma once

namespace pc::dos {
class Dos;
}

namespace parts {

// Puts the show parts that are built into the DOS program registry (PART1.EXE ...).
void register_programs(pc::dos::Dos& dos);

}  // namespace parts
