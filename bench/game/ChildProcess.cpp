// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// Runs a child with its output on a pipe: the constructor spawns it, the read methods drain the
// pipe, and finish collects the exit status. A pid_ of 0 means nothing started and an output_ of
// -1 means the pipe is closed. Read everything before calling finish, which closes the pipe first.
double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

ChildProcess::ChildProcess(const std::string& program, std::vector<std::string> arguments, char* const* environment) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return;
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // Taken before the spawn, so the cost of spawning counts as start-up time.
    spawnedAt_ = monotonicSeconds();
    pid_t child = 0;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, reading would never reach the end of the output.
    close(pipeEnds[1]);
    if (failed != 0) {
        close(pipeEnds[0]);
        return;
    }
    pid_ = child;
    output_ = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    finish(true);
}

bool ChildProcess::readSome(std::string& into) {
    if (output_ < 0) {
        return false;
    }
    char buffer[4096];
    const ssize_t got = read(output_, buffer, sizeof buffer);
    if (got > 0) {
        into.append(buffer, static_cast<size_t>(got));
        return true;
    }
    // Both end of output (0) and a read error (-1) land here.
    close(output_);
    output_ = -1;
    return false;
}

void ChildProcess::readAll(std::string& into) {
    while (readSome(into)) {
    }
}

bool ChildProcess::finish(bool endItFirst) {
    if (output_ >= 0) {
        close(output_);
        output_ = -1;
    }
    // The child is waited for once; later calls return the stored result.
    if (pid_ > 0 && !finished_) {
        if (endItFirst) {
            kill(pid_, SIGTERM);
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        finished_ = true;
        // A child ended by a signal counts as failed.
        succeeded_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return succeeded_;
}
