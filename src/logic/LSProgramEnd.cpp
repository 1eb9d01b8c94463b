// Ending the running program other than by lsReset: from inside, when it halts, and from
// outside, when another thread interrupts it (a timeout, Ctrl+C). Either aborts it as a reset
// does, and its outermost goal then answers an error that says why.

#include "logic/LSState.h"
#include "logic/SwiForeign.h"
#include "logic/SwiHandles.h"

#include <atomic>

namespace {

// Shared with the threads that call lsInterrupt.
std::atomic<bool> interruptRequested{false};
std::atomic<int> goalThread{0};       // the Prolog thread that runs the goals
std::atomic<int> interruptSignal{0};  // the Prolog signal that lsInterrupt raises in it

// vllib:vl_end_goal(+Call): halt/0, halt/1 and thread_exit/1, called in the thread that runs the
// goals, end the running program instead of the process or the thread. Fails in other threads.
foreign_t EndGoal(term_t t0, int, control_t) {
    if (PL_thread_self() != goalThread.load()) return FALSE;
    QString call;
    if (!SwiText::Get(t0, CVT_WRITEQ, call)) return FALSE;
    LSMarkEnded(lsErrHalted, QStringLiteral("%1 ended the goal; the program goes on").arg(call));
    return LSRaiseAbort();
}

// Runs inside the Prolog system, in the goals' thread, at its next safe point. Between goal
// steps the request waits for the next goal, which it ends before it starts.
void OnInterruptSignal(int) {
    if (LSState().steps > 0 && LSTakeInterrupt()) LSRaiseAbort();
}

}  // namespace

foreign_t LSRaiseAbort() {
    const term_t ball = PL_new_term_ref();
    if (!ball || !PL_put_atom_chars(ball, "$aborted")) return FALSE;
    return PL_raise_exception(ball);
}

void LSMarkEnded(int code, const QString& text) {
    TLSState& state = LSState();
    state.abortPending = true;
    if (state.endCode != lsOK) return;  // the first reason stands
    state.endCode = code;
    state.endText = text;
}

void LSClearAbort() {
    TLSState& state = LSState();
    state.abortPending = false;
    state.endCode = lsOK;
    state.endText.clear();
}

bool LSRegisterProgramEnds() {
    goalThread = PL_thread_self();
    pl_sigaction_t action{};
    action.sa_cfunction = &OnInterruptSignal;
    action.sa_flags = PLSIG_SYNC;
    // Signal 0 asks for a free signal that only the Prolog system knows.
    interruptSignal = PL_sigaction(0, &action, nullptr);
    return interruptSignal.load() > 0 && RegisterGuardedForeign<EndGoal>("vllib", "vl_end_goal", 1);
}

bool LSTakeInterrupt() {
    if (LSState().openId == 0 || !interruptRequested.exchange(false)) return false;
    LSMarkEnded(lsErrInterrupted, QStringLiteral("the goal was interrupted and reset"));
    return true;
}

bool LSInterruptRequested() { return interruptRequested.load(); }

void lsInterrupt() {
    interruptRequested = true;
    if (const int thread = goalThread.load(); thread > 0) PL_thread_raise(thread, interruptSignal.load());
}

void lsClearInterrupt() { interruptRequested = false; }
