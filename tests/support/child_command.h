#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// The built command run as a user runs it, a child process of the test, for the app tests
// (which are told where it is as RETRACE_COMMAND).
namespace support {

// For a child that opens a window or a sound device: the system libraries that SDL loads for
// them, and unloads again, leave allocations that the leak check of a sanitizer build can no
// longer trace to them, so the check is off in that child. "VAR=value" for `env`.
inline std::string without_leak_check() {
    const char* options = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (options && *options ? std::string(options) + ":" : "") +
           "detect_leaks=0";
}

// Waits up to `limit` for `ready`; whether it came.
template <typename Ready>
bool wait_until(Ready ready, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

inline std::vector<uint8_t> file_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// What a shell command prints on its standard output.
inline std::string output_of(const std::string& command) {
    std::string text;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return text;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) text.append(buf, n);
    pclose(pipe);
    return text;
}

struct CommandStart {
    std::filesystem::path tmp_dir;         // its TMPDIR, where it stages the module
    std::filesystem::path said_to;         // its standard error, when given
    std::vector<std::string> prefix = {};  // a program that runs it, such as setpriv and options
    std::filesystem::path output_to = {};  // its standard output, when given
};

// The child's id, or -1 if it could not be started.
inline pid_t start_command(const std::vector<std::string>& args, const CommandStart& how) {
    std::vector<std::string> env_strings = {"TMPDIR=" + how.tmp_dir.string()};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("TMPDIR=", 0) != 0) env_strings.push_back(*e);
    std::vector<std::string> words = how.prefix;
    words.push_back(RETRACE_COMMAND);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv, envp;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    for (auto& e : env_strings) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!how.said_to.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, how.said_to.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!how.output_to.empty())
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, how.output_to.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// What wait_for_exit gives for a child that had to be killed or could not be waited for.
constexpr int kNoExit = -1000;

// The child's exit status once it ends, or minus the signal that ended it. One still running
// after `limit` is killed, so that a hang fails the test rather than stalling the suite.
inline int wait_for_exit(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(60)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        pid_t done = pid > 0 ? waitpid(pid, &status, WNOHANG) : -1;
        if (done == pid) break;
        if (done < 0) return kNoExit;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return kNoExit;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

struct CommandRun {
    int exit_code;
    std::string said;  // its standard error
};

// Runs it to the end; `how.said_to` must be given.
inline CommandRun run_command(const std::vector<std::string>& args, const CommandStart& how) {
    int code = wait_for_exit(start_command(args, how));
    std::vector<uint8_t> said = file_bytes(how.said_to);
    return {code, std::string(said.begin(), said.end())};
}

}  // namespace support
