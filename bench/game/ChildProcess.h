// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

// Seconds on the monotonic clock, comparable between this program and the children it starts.
double monotonicSeconds();

// A program started with its standard output coming back through a pipe, and the moment it was
// started. When this goes, a child not yet waited for is ended and waited for.
class ChildProcess {
public:
    // Starts the program with these arguments (the program's own name first) and environment
    // (ended by a null pointer, as environ is).
    ChildProcess(const std::string& program, std::vector<std::string> arguments, char* const* environment);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    double spawnedAt() const { return spawnedAt_; }
    // The pipe's end to poll, or -1 when nothing more comes.
    int output() const { return output_; }
    // Reads what is waiting (blocking until something is); false once the output is closed.
    bool readSome(std::string& into);
    // Reads up to the end of the output.
    void readAll(std::string& into);
    // Waits for the child (ending it first if asked); true if it exited with status 0.
    bool finish(bool endItFirst = false);

private:
    pid_t pid_ = 0;
    int output_ = -1;
    double spawnedAt_ = 0.0;
    bool finished_ = false;
    bool succeeded_ = false;
};
