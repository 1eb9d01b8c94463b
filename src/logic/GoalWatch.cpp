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
    interruptFd = pipe_[1];
}

TGoalWatch::~TGoalWatch() {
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
        deadline_.reset();
    }
    lsClearInterrupt();
}

void TGoalWatch::Interrupt() noexcept {
    const int fd = interruptFd.load();
    if (fd >= 0) Send(fd, kInterrupt);
}

void TGoalWatch::End(TEnd why) {
    TEnd none = TEnd::None;
    ended_.compare_exchange_strong(none, why);
    lsInterrupt();
}

void TGoalWatch::Watch() {
    while (WaitForEvent()) {
    }
}

bool TGoalWatch::WaitForEvent() {
    int timeoutMs = -1;
    {
        const std::lock_guard lock(mutex_);
        if (deadline_) {
            const auto left = *deadline_ - std::chrono::steady_clock::now();
            if (left <= std::chrono::steady_clock::duration::zero()) {
                deadline_.reset();
                End(TEnd::Timeout);
                return true;
            }
            timeoutMs = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
        }
    }
    pollfd wait{pipe_[0], POLLIN, 0};
    if (poll(&wait, 1, timeoutMs) <= 0) return true;  // the deadline, or a signal: look again
    char messages[64];
    const ssize_t count = read(pipe_[0], messages, sizeof messages);
    for (ssize_t i = 0; i < count; ++i) {
        if (messages[i] == kStop) return false;
        if (messages[i] == kInterrupt) End(TEnd::Interrupt);
    }
    return true;
}
