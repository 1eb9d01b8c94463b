// Ending the running program other than by lsReset: from inside, when it halts, and from
// outside, when another thread interrupts it (a timeout, Ctrl+C). Either aborts it as a reset
// does, and its outermost goal then answers an error that says why.

#include "logic/LSState.h"
#include "logic/SwiForeign.h"
#include "logic/SwiHandles.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Shared with the threads that call lsInterrupt.
std::atomic<bool> interruptRequested{false};
std::atomic<int> goalThread{0};       // the Prolog thread that runs the goals
std::atomic<int> interruptSignal{0};  // the Prolog signal that lsInterrupt raises in it
std::atomic<qint64> memoryEnd{0};      // the bound a step outgrew, 0 when none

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
    if (PL_query(PL_QUERY_HALTING)) return;  // RaiseAfterHalting raises it again
    if (LSState().steps > 0 && (LSTakeInterrupt() || LSState().abortPending)) LSRaiseAbort();
}

// Nothing can unwind the program while the Prolog system runs its halt hooks: once the cancelled
// halt has returned, a thread of its own raises the signal that ends the program.
void RaiseAfterHalting() {
    std::thread([] {
        while (PL_query(PL_QUERY_HALTING)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        PL_thread_raise(goalThread.load(), interruptSignal.load());
    }).detach();
}

// vllib:vl_halt_cancelled: the Prolog system is about to end the process because halting got
// past the library's wrappers. Halting is cancelled while an engine is open or a goal runs, and a
// goal running in the goals' thread ends at its next safe point; halting from any other thread
// is a program's too. Fails only when no engine is open and no goal runs.
foreign_t HaltCancelled(term_t, int, control_t) {
    if (PL_thread_self() != goalThread.load()) return TRUE;
    const TLSState& state = LSState();
    if (state.steps == 0) return state.openId != 0 ? TRUE : FALSE;
    LSMarkEnded(lsErrHalted, QStringLiteral("halt ended the goal; the program goes on"));
    RaiseAfterHalting();
    return TRUE;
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
    return interruptSignal.load() > 0 && RegisterGuardedForeign<EndGoal>("vllib", "vl_end_goal", 1) &&
           RegisterGuardedForeign<HaltCancelled>("vllib", "vl_halt_cancelled", 0);
}

bool LSInGoalThread() { return PL_thread_self() == goalThread.load(); }

bool LSTakeInterrupt() {
    if (LSState().openId == 0) return false;
    if (const qint64 bound = memoryEnd.exchange(0); bound > 0) {
        LSMarkEnded(lsErrMemory, QStringLiteral("the goal grew the program by more than %1 MB and was reset; "
                                                "the program goes on")
                                     .arg(qMax<qint64>(1, bound / (1024 * 1024))));
        return true;
    }
    if (!interruptRequested.exchange(false)) return false;
    LSMarkEnded(lsErrInterrupted, QStringLiteral("the goal was interrupted and reset"));
    return true;
}

bool LSInterruptRequested() { return interruptRequested.load(); }

void lsInterrupt() {
    interruptRequested = true;
    if (const int thread = goalThread.load(); thread > 0) PL_thread_raise(thread, interruptSignal.load());
}

void lsClearInterrupt() { interruptRequested = false; }

void LSEndForMemory(qint64 bound) {
    memoryEnd = qMax<qint64>(1, bound);
    if (const int thread = goalThread.load(); thread > 0) PL_thread_raise(thread, interruptSignal.load());
}

void LSClearMemoryEnd() { memoryEnd = 0; }
