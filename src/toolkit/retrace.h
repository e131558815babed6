#pragma once

namespace pc {
class Machine;
}

namespace toolkit {

// Polls input status 1 until vertical retrace is active (bit 3 set).
void wait_retrace(pc::Machine& machine);
// Polls input status 1 until vertical retrace is over (bit 3 clear).
void wait_retrace_end(pc::Machine& machine);

}  // namespace toolkit
