#include "app/stop_signals.h"

#include <csignal>

namespace app {

namespace {

// A signal handler can only leave a note; this is that note.
volatile std::sig_atomic_t g_received = 0;

struct sigaction g_previous_int {
}, g_previous_term{};

void note_signal(int signal) {
    if (g_received == 0) g_received = signal;
}

}  // namespace

StopSignals::StopSignals() {
    g_received = 0;
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &g_previous_int);
    sigaction(SIGTERM, &action, &g_previous_term);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &g_previous_int, nullptr);
    sigaction(SIGTERM, &g_previous_term, nullptr);
}

int StopSignals::pending() const {
    return g_received;
}

int StopSignals::exit_code() const {
    return g_received == 0 ? 0 : 128 + g_received;
}

}  // namespace app
