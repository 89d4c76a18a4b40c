/*
 * Runs a child process from spawn to reaping. The constructor builds the environment and sends the
 * output to a log, and SpawnFromCleanSignals does the spawning. Running polls the child without
 * blocking and records its end in FReaped and FStatus, which Wait and the destructor rely on.
 * WaitFor is the polling loop under the timed waits.
 */
#include "Process.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

int SpawnFromCleanSignals(pid_t& pid, const std::vector<std::string>& argv, const std::vector<std::string>& env,
                          const posix_spawn_file_actions_t& actions)
{
    std::vector<char*> args, envp;
    // The arrays borrow the strings' own storage, so argv and env must outlive the spawn call;
    // both lists need a null pointer at their end.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    const int error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    return error;
}

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                 const std::string& logFile)
{
    // The given variables replace inherited ones (the session's display
    // rather than the caller's, the test prefix rather than the user's).
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    // A bare name counts as given too, since without "=" the whole entry is its name. The
    // inherited variable is dropped here and nothing replaces it below, which is how "NAME"
    // removes it.
    auto given = [&](const std::string& entry) {
        return std::any_of(extraEnv.begin(), extraEnv.end(), [&](const auto& e) { return nameOf(e) == nameOf(entry); });
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (!given(*e)) env.push_back(*e);
    for (const auto& e : extraEnv)
        if (e.find('=') != std::string::npos) env.push_back(e);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // File actions run in the order they were added, so descriptor 1 is already the log when 2
    // becomes its copy.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int error = SpawnFromCleanSignals(FPid, argv, env, actions);
    posix_spawn_file_actions_destroy(&actions);
    if (error) throw std::runtime_error(std::string("cannot start ") + argv[0] + ": " + std::strerror(error));
}

Process::~Process()
{
    // SIGTERM gives the child three seconds to end by itself before SIGKILL. The last waitpid
    // blocks until the killed child is collected, and is skipped once FReaped is set, as the pid
    // may then belong to another process.
    if (Running()) {
        kill(FPid, SIGTERM);
        if (Wait(std::chrono::seconds(3)) == -1) kill(FPid, SIGKILL);
        if (!FReaped) waitpid(FPid, nullptr, 0);
    }
}

bool Process::Running()
{
    if (FReaped) return false;
    // A child can be reaped only once, so its status is kept in FStatus for later calls to Wait.
    if (waitpid(FPid, &FStatus, WNOHANG) == FPid) FReaped = true;
    return !FReaped;
}

int Process::Wait(std::chrono::milliseconds timeout)
{
    if (!WaitFor([this] { return !Running(); }, timeout)) return -1;
    // A child ended by a signal gives 128 plus its number, as in a shell: SIGKILL, 9, gives 137.
    // Neither form can be mistaken for the -1 of a timeout.
    return WIFEXITED(FStatus) ? WEXITSTATUS(FStatus) : 128 + WTERMSIG(FStatus);
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so it runs at least once even with a zero timeout.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string Process::Where() const
{
    const std::string proc = "/proc/" + std::to_string(FPid);
    std::string where;
    std::istringstream status(ReadTextFile(proc + "/status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind("State:", 0) == 0) where += line + "\n";
    where += "waiting in: " + ReadTextFile(proc + "/wchan") + "\n";
    if (access("/usr/bin/gdb", X_OK) != 0) return where + "(no gdb here to show its threads)\n";
    const std::string command = "gdb -batch -nx -p " + std::to_string(FPid) + " -ex 'thread apply all bt' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return where;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) where.append(buffer, n);
    return where;
}

std::string ReadTextFile(const std::string& name)
{
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
