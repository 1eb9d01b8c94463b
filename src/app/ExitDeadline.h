#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Ends the process with `exitCode` when it is still alive `delay` after this was made, unless
// this goes first. Shutdown arms one once it has run: whatever still runs then (a Prolog
// program spinning in an event loop of its own) cannot keep the process from ending.
class TExitDeadline {
public:
    TExitDeadline(std::chrono::milliseconds delay, int exitCode);
    ~TExitDeadline();
    TExitDeadline(const TExitDeadline&) = delete;
    TExitDeadline& operator=(const TExitDeadline&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable disarm_;
    bool disarmed_ = false;
    std::thread watcher_;
};
