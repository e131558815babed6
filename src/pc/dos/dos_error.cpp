#include "pc/dos/dos_error.h"

namespace pc::dos {

const char* describe(DosError error) {
    switch (error) {
        case DosError::None:
            return "no error";
        case DosError::InvalidFunction:
            return "invalid function";
        case DosError::FileNotFound:
            return "file not found";
        case DosError::PathNotFound:
            return "path not found";
        case DosError::TooManyOpenFiles:
            return "too many open files";
        case DosError::AccessDenied:
            return "access denied";
        case DosError::InvalidHandle:
            return "invalid handle";
        case DosError::ArenaTrashed:
            return "memory control blocks destroyed";
        case DosError::NotEnoughMemory:
            return "not enough memory";
        case DosError::InvalidBlock:
            return "invalid memory block address";
        case DosError::BadEnvironment:
            return "bad environment";
        case DosError::BadFormat:
            return "invalid format";
        case DosError::InvalidAccessCode:
            return "invalid access code";
    }
    return "unknown error";
}

}  // namespace pc::dos
