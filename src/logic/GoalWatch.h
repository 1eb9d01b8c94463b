#pragma once

// Ends goals from outside: a timeout for the goals run while it is armed, and an interrupt
// that a signal handler asks for (Ctrl+C). A thread of its own waits for either and interrupts
// the engine (lsInterrupt), which resets the running goal at its next step, also while it
// sleeps; that goal then answers lsErrInterrupted. An interrupt that comes while no goal runs
// ends the next one before it starts. At most one watch lives at a time.

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class TGoalWatch {
public:
    enum class TEnd { None, Timeout, Interrupt };

    // Starts the watch thread; raises Exception when it cannot.
    TGoalWatch();
    ~TGoalWatch();
    TGoalWatch(const TGoalWatch&) = delete;
    TGoalWatch& operator=(const TGoalWatch&) = delete;

    // Goals run from now until Disarm are reset once `timeout` has passed.
    void Arm(std::chrono::milliseconds timeout);
    // Stops the timeout and withdraws an interrupt the engine has not served.
    void Disarm();
    // What ended goals since the watch started: the first timeout or interrupt, None before.
    TEnd Ended() const { return ended_.load(); }

    // A goal blocked outside the Prolog system (a foreign call, a child process it waits for)
    // does not end when it is reset. `onOverdue` is called in the watch's thread each time
    // `grace` passes after a timeout or interrupt while the goal has still not ended (the watch
    // still armed); the first call is number 1. Set before goals run.
    void SetOverdue(std::chrono::milliseconds grace, std::function<void(int call)> onOverdue);

    // Asks for the running goal to end. Async-signal-safe: only writes to the watch's pipe.
    static void Interrupt() noexcept;

private:
    void Watch();
    // Waits for the pipe or the deadline; false when the watch is to stop.
    bool WaitForEvent();
    void End(TEnd why);

    int pipe_[2] = {-1, -1};
    std::thread thread_;
    std::mutex mutex_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    bool armed_ = false;
    std::optional<std::chrono::steady_clock::time_point> overdueAt_;
    std::chrono::milliseconds grace_{0};
    std::function<void(int)> onOverdue_;
    int overdueCalls_ = 0;
    std::atomic<TEnd> ended_{TEnd::None};
};
