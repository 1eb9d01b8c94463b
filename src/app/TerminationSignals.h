#pragma once

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

// Turns SIGTERM (a desktop session ending the program) and SIGINT (Ctrl+C in a terminal) into a
// call of `onSignal` from the event loop. The signal handler only writes the signal's number to
// a pipe; the event loop reads it and calls `onSignal`. One instance at a time; the previous
// handlers come back when it goes.
class TTerminationSignals {
public:
    explicit TTerminationSignals(std::function<void()> onSignal);
    ~TTerminationSignals();
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

private:
    void ReadSignals();

    std::function<void()> onSignal_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previousTerm_ = {};
    struct sigaction previousInt_ = {};
};
