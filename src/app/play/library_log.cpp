#include "app/play/library_log.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>

namespace app {

namespace {

void ignore_sdl_log(void*, int, SDL_LogPriority, const char*) {}

// alsa-lib's snd_lib_error_handler_t.
void ignore_alsa_error(const char*, int, const char*, int, const char*, ...) {}
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

// libwayland's wl_log_func_t.
void ignore_wayland_log(const char*, va_list) {}
using WaylandLogHandler = void (*)(const char*, va_list);
using SetWaylandLogHandler = void (*)(WaylandLogHandler);

// The library's function `name`, or null when the library or the function is not there. The
// library stays loaded: SDL opens the same one, and the handler set in it must last.
void* library_function(const char* library, const char* name) {
    void* handle = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
    return handle ? dlsym(handle, name) : nullptr;
}

}  // namespace

void quiet_library_logs() {
    SDL_LogSetOutputFunction(&ignore_sdl_log, nullptr);
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(
            library_function("libasound.so.2", "snd_lib_error_set_handler")))
        set(&ignore_alsa_error);
    if (auto set = reinterpret_cast<SetWaylandLogHandler>(
            library_function("libwayland-client.so.0", "wl_log_set_handler_client")))
        set(&ignore_wayland_log);
}

}  // namespace app
