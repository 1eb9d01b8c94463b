#include "app/ExitDeadline.h"

#include <unistd.h>

namespace {

// Only what is safe while another thread may hold any lock: one write and _exit.
[[noreturn]] void EndProcess(int exitCode) {
    static const char kNote[] = "velmora: the run went on after shutdown and is ended\n";
    const ssize_t written = write(STDERR_FILENO, kNote, sizeof kNote - 1);
    static_cast<void>(written);
    _exit(exitCode);
}

}  // namespace

TExitDeadline::TExitDeadline(std::chrono::milliseconds delay, int exitCode) {
    watcher_ = std::thread([this, delay, exitCode] {
        std::unique_lock lock(mutex_);
        if (!disarm_.wait_for(lock, delay, [this] { return disarmed_; })) EndProcess(exitCode);
    });
}

TExitDeadline::~TExitDeadline() {
    {
        const std::lock_guard lock(mutex_);
        disarmed_ = true;
    }
    disarm_.notify_one();
    watcher_.join();
}
