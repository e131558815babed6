#pragma once
#include <cstdint>

namespace pc::dos {

// The error codes that int 21h returns in AX with the carry flag set.
enum class DosError : uint16_t {
    None = 0,
    InvalidFunction = 1,
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    InvalidHandle = 6,
    ArenaTrashed = 7,
    NotEnoughMemory = 8,
    InvalidBlock = 9,
    BadEnvironment = 10,
    BadFormat = 11,
    InvalidAccessCode = 12,
};

const char* describe(DosError error);

}  // namespace pc::dos
