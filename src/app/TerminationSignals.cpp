/*
 * Routes SIGTERM and SIGINT into the Qt event loop through a self-pipe. A socket notifier watches
 * the pipe's read end and wakes the loop, and ReadSignals drains the pipe. The write end sits in
 * an atomic global that also shows whether an instance exists.
 */
#include "app/TerminationSignals.h"

#include "kernel/Exceptions.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The write end of the pipe of the instance alive; all the handler touches besides errno.
std::atomic<int> g_writeEnd = -1;
// The handler reads this atomic, and only a lock-free one may be used inside a signal handler.
static_assert(std::atomic<int>::is_always_lock_free);

void HandleSignal(int signal) {
    // The write below may change errno under the interrupted code, so errno is restored
    // afterwards.
    const int savedErrno = errno;
    const char byte = static_cast<char>(signal);
    const int fd = g_writeEnd.load();
    // A full pipe already holds a wake-up for the event loop, so a failed write loses nothing.
    if (fd >= 0) {
        const ssize_t written = write(fd, &byte, 1);
        static_cast<void>(written);
    }
    errno = savedErrno;
}

void Install(int signal, struct sigaction& previous) {
    struct sigaction action = {};
    action.sa_handler = HandleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, &previous);
}

}  // namespace

TTerminationSignals::TTerminationSignals(std::function<void()> onSignal) : onSignal_(std::move(onSignal)) {
    // A second instance is refused before anything is changed.
    if (g_writeEnd >= 0) throw EComponentError(QStringLiteral("The termination signals are routed already"));
    if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        throw EComponentError(
            QStringLiteral("No pipe for the termination signals: %1").arg(QString::fromLocal8Bit(strerror(errno))));
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { ReadSignals(); });
    // Published after the notifier is connected and before the handlers are installed, so no
    // signal finds a pipe that nothing reads.
    g_writeEnd = pipe_[1];
    Install(SIGTERM, previousTerm_);
    Install(SIGINT, previousInt_);
}

TTerminationSignals::~TTerminationSignals() {
    // The old handlers return and the write end is withdrawn before the pipe closes.
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
    g_writeEnd = -1;
    notifier_.reset();
    close(pipe_[0]);
    close(pipe_[1]);
}

void TTerminationSignals::ReadSignals() {
    char bytes[16];
    // Reads until the non-blocking pipe is empty, so several signals in one wake-up make a single
    // call of onSignal_.
    bool received = false;
    while (read(pipe_[0], bytes, sizeof bytes) > 0) received = true;
    if (received && onSignal_) onSignal_();
}
