/*
 * Implements the watch with a self-pipe: Arm, Interrupt and the destructor write one-byte messages
 * to a non-blocking pipe, and the watch thread polls its read end until the next deadline or
 * overdue time. Timing state is shared under the mutex, the first reason for an end is kept
 * atomically, and each end calls lsInterrupt to reset the engine's goal.
 */
#include "logic/GoalWatch.h"

#include "logic/LSLibrary.h"

#include "kernel/Exceptions.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// The write end of the live watch's pipe, for Interrupt; -1 when no watch lives.
std::atomic<int> interruptFd{-1};

constexpr char kInterrupt = 'i';
constexpr char kRearm = 'a';
constexpr char kStop = 'q';

void Send(int fd, char message) {
    // A full pipe already holds a message that wakes the watch.
    [[maybe_unused]] const ssize_t written = write(fd, &message, 1);
}

}  // namespace

TGoalWatch::TGoalWatch() {
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        throw Exception(QStringLiteral("cannot watch goals: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    thread_ = std::thread(&TGoalWatch::Watch, this);
    // Published only once the thread runs; a signal that comes before this finds -1 and is
    // dropped.
    interruptFd = pipe_[1];
}

TGoalWatch::~TGoalWatch() {
    // Cleared first so that Interrupt stops writing here before the pipe is closed.
    interruptFd = -1;
    Send(pipe_[1], kStop);
    thread_.join();
    close(pipe_[0]);
    close(pipe_[1]);
    lsClearInterrupt();
}

void TGoalWatch::Arm(std::chrono::milliseconds timeout) {
    {
        const std::lock_guard lock(mutex_);
        armed_ = true;
        if (timeout.count() > 0)
            deadline_ = std::chrono::steady_clock::now() + timeout;
        else
            deadline_.reset();
    }
    Send(pipe_[1], kRearm);
}

void TGoalWatch::Disarm() {
    {
        const std::lock_guard lock(mutex_);
        armed_ = false;
        deadline_.reset();
        overdueAt_.reset();
        overdueCalls_ = 0;
    }
    lsClearInterrupt();
}

void TGoalWatch::Interrupt() noexcept {
    const int fd = interruptFd.load();
    if (fd >= 0) Send(fd, kInterrupt);
}

void TGoalWatch::SetOverdue(std::chrono::milliseconds grace, std::function<void(int)> onOverdue) {
    const std::lock_guard lock(mutex_);
    grace_ = grace;
    onOverdue_ = std::move(onOverdue);
}

void TGoalWatch::End(TEnd why) {
    TEnd none = TEnd::None;
    // Only the first reason sticks: a timeout after an interrupt still leaves Ended at Interrupt.
    ended_.compare_exchange_strong(none, why);
    lsInterrupt();
    const std::lock_guard lock(mutex_);
    // Starts the overdue clock once per armed goal; later ends do not push it back.
    if (onOverdue_ && armed_ && !overdueAt_) overdueAt_ = std::chrono::steady_clock::now() + grace_;
}

void TGoalWatch::Watch() {
    while (WaitForEvent()) {
    }
}

bool TGoalWatch::WaitForEvent() {
    using TClock = std::chrono::steady_clock;
    int timeoutMs = -1;
    bool timedOut = false;
    std::function<void(int)> overdue;
    int overdueCall = 0;
    {
        const std::lock_guard lock(mutex_);
        const auto now = TClock::now();
        if (deadline_ && *deadline_ <= now) {
            deadline_.reset();
            timedOut = true;
        } else if (overdueAt_ && *overdueAt_ <= now) {
            // With a grace of 500 ms, an end at t gives calls 1, 2, 3 near t+500, t+1000 and
            // t+1500, until Disarm.
            overdueAt_ = now + grace_;
            overdue = onOverdue_;
            overdueCall = ++overdueCalls_;
        } else {
            std::optional<TClock::time_point> next = deadline_;
            if (overdueAt_ && (!next || *overdueAt_ < *next)) next = overdueAt_;
            // Rounded up so that poll does not wake just short of the time point and spin; -1
            // waits on the pipe alone.
            if (next) timeoutMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*next - now).count());
        }
    }
    // Acted on after the lock is released, because End takes the mutex itself.
    if (timedOut) {
        End(TEnd::Timeout);
        return true;
    }
    if (overdue) {
        overdue(overdueCall);
        return true;
    }
    pollfd wait{pipe_[0], POLLIN, 0};
    if (poll(&wait, 1, timeoutMs) <= 0) return true;  // the deadline, or a signal: look again
    char messages[64];
    const ssize_t count = read(pipe_[0], messages, sizeof messages);
    for (ssize_t i = 0; i < count; ++i) {
        // A stop ends the loop at once; a rearm byte only makes the next pass recompute the
        // timeout.
        if (messages[i] == kStop) return false;
        if (messages[i] == kInterrupt) End(TEnd::Interrupt);
    }
    return true;
}
