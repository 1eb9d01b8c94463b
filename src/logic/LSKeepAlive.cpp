// Keeping the host alive while a goal runs long inside the Prolog system, where no foreign
// predicate of the host gets control (`repeat, fail`, a deep recursion). A thread of its own
// raises a Prolog signal in the goals' thread once a period has passed since the host last had
// control; the signal's handler runs there at the goal's next safe point and calls the host's
// callback as a foreign predicate would be called, so goals may nest in it and a reset in it
// aborts the running program.

#include "logic/LSState.h"
#include "logic/SwiForeign.h"

#include <QScopeGuard>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

class TKeepAlive {
public:
    static TKeepAlive& Instance() {
        static TKeepAlive keepAlive;
        return keepAlive;
    }

    bool Register() {
        thread_ = PL_thread_self();
        pl_sigaction_t action{};
        action.sa_cfunction = &OnSignal;
        action.sa_flags = PLSIG_SYNC;
        signal_ = PL_sigaction(0, &action, nullptr);
        return signal_ > 0;
    }

    void Set(TLSKeepAlive callback, int periodMs) {
        callback_ = std::move(callback);
        {
            const std::lock_guard lock(mutex_);
            periodMs_ = callback_ ? qMax(1, periodMs) : 0;
            if (periodMs_ > 0 && !watcher_.joinable()) watcher_ = std::thread(&TKeepAlive::Watch, this);
        }
        wake_.notify_all();
    }

    // The goals' thread enters or leaves a goal step; the host has control between steps.
    void StepBegins() {
        if (steps_.fetch_add(1) == 0) Touch();
    }
    void StepEnds() { steps_.fetch_sub(1); }

    ~TKeepAlive() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (watcher_.joinable()) watcher_.join();
    }

private:
    TKeepAlive() = default;

    void Touch() { lastControl_ = TClock::now().time_since_epoch().count(); }

    void Watch() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            const auto period = std::chrono::milliseconds(periodMs_ > 0 ? periodMs_ : 1000);
            wake_.wait_for(lock, period);
            if (stopping_ || periodMs_ <= 0 || steps_.load() == 0 || inCallback_.load()) continue;
            const auto since = TClock::now() - TClock::time_point(TClock::duration(lastControl_.load()));
            if (since >= period) PL_thread_raise(thread_, signal_);
        }
    }

    static void OnSignal(int) {
        TKeepAlive& self = Instance();
        TLSState& state = LSState();
        if (!self.callback_ || state.steps == 0 || state.openId == 0 || state.abortPending) return;
        self.inCallback_ = true;
        {
            const int depth = state.depth + 1;
            state.frames.push_back(TLSPredFrame{0, 0, QStringLiteral("the host's keep-alive")});
            state.depth = depth;
            const auto leave = qScopeGuard([&] {
                LSCloseRecords(depth);
                state.frames.pop_back();
                --state.depth;
                self.Touch();
                self.inCallback_ = false;
            });
            const TLSKeepAlive callback = self.callback_;  // the callback may set another
            callback();
        }
        if (LSTakeInterrupt() || state.abortPending) LSRaiseAbort();
    }

    TLSKeepAlive callback_;
    int thread_ = 0;
    int signal_ = 0;
    std::atomic<int> steps_{0};
    std::atomic<TClock::rep> lastControl_{0};
    std::atomic<bool> inCallback_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    int periodMs_ = 0;
    bool stopping_ = false;
    std::thread watcher_;
};

}  // namespace

bool LSRegisterKeepAlive() { return TKeepAlive::Instance().Register(); }
void LSStepBegins() { TKeepAlive::Instance().StepBegins(); }
void LSStepEnds() { TKeepAlive::Instance().StepEnds(); }

void lsSetKeepAlive(TLSKeepAlive callback, int periodMs) { TKeepAlive::Instance().Set(std::move(callback), periodMs); }
