#pragma once
// Runs the built command (or a script) as a child process, as a user would, for the tests of
// what the command does as a whole.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace app::child {

struct Limit {
    int resource;  // RLIMIT_...
    rlim_t value;  // soft and hard alike
};

// How the child starts: variables set over ours (NAME=value), limits, where its stderr goes.
struct Setup {
    std::vector<std::string> env;
    std::vector<Limit> limits;
    std::string stderr_file;  // empty: ours
};

// The environment with the given variables set over it.
inline std::vector<std::string> environment_with(const std::vector<std::string>& overrides) {
    std::vector<std::string> env = overrides;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        std::string name = entry.substr(0, entry.find('='));
        bool overridden = false;
        for (const std::string& o : overrides) overridden |= o.rfind(name + "=", 0) == 0;
        if (!overridden) env.push_back(entry);
    }
    return env;
}

// Starts `program` with `args`; its pid, or -1. Everything is made ready before the fork, so the
// child only sets its limits and stderr, then runs the program.
inline pid_t start(const std::string& program, const std::vector<std::string>& args,
                   const Setup& setup = {}) {
    std::vector<std::string> env = environment_with(setup.env);
    std::vector<char*> argv = {const_cast<char*>(program.c_str())}, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    for (const Limit& limit : setup.limits) {
        rlimit value{limit.value, limit.value};
        if (::setrlimit(limit.resource, &value) != 0) ::_exit(126);
    }
    if (!setup.stderr_file.empty()) {
        int fd = ::open(setup.stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) ::_exit(126);
    }
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
}

inline pid_t start_retrace(const std::vector<std::string>& args, const Setup& setup = {}) {
    return start(RETRACE_COMMAND, args, setup);
}

// The child's exit code (128 + N for a signal that ended it) if it ends within `limit`;
// otherwise nothing, and it is killed so that no test leaves it behind.
inline std::optional<int> exit_within(pid_t pid, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (ended < 0) return std::nullopt;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return std::nullopt;
}

// Whether the child has ended; it is left to be collected.
inline bool ended(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

// Waits up to `limit` for `ready`; whether it came.
template <typename Ready>
bool wait_until(Ready ready, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace app::child
