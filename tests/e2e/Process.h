#pragma once
// The test harness's child processes, and the two small helpers every
// harness file uses: waiting for a condition, reading a log.

#include <chrono>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <vector>

// Starts ARGV (its first looked up on PATH) with exactly the environment ENV
// and the file actions ACTIONS, every signal at its default and none blocked,
// as from a login shell, whatever the test runner inherited: what a program
// does with SIGPIPE is then its own doing. Returns posix_spawn's error.
int SpawnFromCleanSignals(pid_t& pid, const std::vector<std::string>& argv, const std::vector<std::string>& env,
                          const posix_spawn_file_actions_t& actions);

// A child process with its output kept in a file. It inherits this
// process's environment, changed by extraEnv: "NAME=VALUE" sets a variable,
// a bare "NAME" removes it.
class Process {
public:
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
            const std::string& logFile = "/dev/null");
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t Pid() const { return FPid; }
    // The exit code, or -1 when it did not end in time (then it is killed).
    int Wait(std::chrono::milliseconds timeout);
    bool Running();
    // Where a process that should have ended is: its state as the kernel
    // has it and, where gdb is installed and may attach, every thread's stack.
    std::string Where() const;

private:
    pid_t FPid = -1;
    bool FReaped = false;
    int FStatus = 0;
};

// The whole text of a file, empty when it cannot be read.
std::string ReadTextFile(const std::string& name);

// Polls until the condition holds; false after the timeout.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));
