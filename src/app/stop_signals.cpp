#include "app/stop_signals.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iterator>

namespace app {

namespace {

// A signal handler can only leave a note; this is that note, read by every thread.
std::atomic<int> g_received{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Our own process id, to tell the system's SIGPIPE from one another process sent.
std::atomic<pid_t> g_own_pid{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
struct sigaction g_previous[std::size(kStopSignals)];

// Signals whose being ignored at start is the caller's wish (nohup, a reader that may leave).
bool kept_ignored(int signal) {
    return signal == SIGHUP || signal == SIGPIPE;
}

void note_signal(int signal, siginfo_t* info, void*) {
    // A write to a pipe nobody reads raises SIGPIPE as if we had sent it to ourselves.
    bool from_a_write = signal == SIGPIPE && info != nullptr && info->si_code == SI_USER &&
                        info->si_pid == g_own_pid.load();
    if (from_a_write) return;
    int none = 0;
    g_received.compare_exchange_strong(none, signal);
}

}  // namespace

StopSignals::StopSignals() {
    g_received = 0;
    g_own_pid = getpid();
    struct sigaction action {};
    action.sa_sigaction = note_signal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kStopSignals); ++i) {
        int signal = kStopSignals[i];
        sigaction(signal, nullptr, &g_previous[i]);
        if (kept_ignored(signal) && g_previous[i].sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

StopSignals::~StopSignals() {
    for (size_t i = 0; i < std::size(kStopSignals); ++i)
        sigaction(kStopSignals[i], &g_previous[i], nullptr);
    // A note outlives no verb: a later write would give up for a stop long past.
    g_received = 0;
}

int StopSignals::pending() const {
    return g_received;
}

int StopSignals::exit_code() const {
    int signal = g_received;
    return signal == 0 ? 0 : 128 + signal;
}

bool stop_requested() {
    return g_received != 0;
}

}  // namespace app
