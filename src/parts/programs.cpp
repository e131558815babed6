#include "parts/programs.h"

#include "pc/dos/dos.h"

namespace parts {

void register_programs(pc::dos::Dos& dos) { (void)dos; }

}  // namespace parts
