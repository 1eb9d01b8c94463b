#pragma once

// State of the logic server library, shared by its source files. Internal to the logic layer.

#include "logic/LSLibrary.h"

#include <SWI-Prolog.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

// A goal started by lsCallStr (open: its query waits for lsRedo) or finished by lsExecStr,
// or a term made by lsStrToTerm (no query). The frame holds the term until the record ends.
struct TLSCallRecord {
    fid_t frame = 0;
    qid_t query = 0;
    term_t term = 0;
    int depth = 0;
    bool open = false;
};

// The foreign predicate now running: its parameters are t0 .. t0 + arity - 1.
struct TLSPredFrame {
    term_t t0 = 0;
    int arity = 0;
    QString name;
};

struct TLSPredEntry {
    TLSPredicate callback;
    TEngID context = 0;
};

struct TLSState {
    bool prologStarted = false;
    bool ownPredicates = false;  // the library's foreign predicates are registered
    bool libraryLoaded = false;
    QString libraryFile;
    TEngID openId = 0;  // the open engine, 0 when none
    TEngID lastId = 0;
    int depth = 0;  // number of foreign predicates now running
    int steps = 0;  // goal steps now running inside the Prolog system
    bool abortPending = false;
    // Why the program being aborted ends: lsErrHalted or lsErrInterrupted, which its outermost
    // goal answers with endText; lsOK for a reset, after which that goal just fails.
    int endCode = lsOK;
    QString endText;
    std::vector<TLSCallRecord> records;
    std::vector<TLSPredFrame> frames;
    std::map<std::pair<atom_t, size_t>, TLSPredEntry> predicates;
    QString lastError;
    std::array<int, 11> callCounts{};
};

TLSState& LSState();

// Stores the error text and answers the code.
int LSError(int code, const QString& text);
// lsOK when `eid` is the open engine, else lsErrNotOpen with its text.
int LSCheckOpen(TEngID eid);
void LSCount(TLSCall call);

// Closes the call records of one nesting level (all of them when depth < 0), newest first.
void LSCloseRecords(int depth);

// The text of a Prolog exception term, on one line.
QString LSExceptionText(term_t exception);
// Maps a caught exception onto a result code and stores its text.
int LSExceptionResult(term_t exception);
// True for the exception that unwinds an aborted program.
bool LSIsAbortException(term_t exception);

// Starts unwinding the running program (the Prolog exception that abort raises).
foreign_t LSRaiseAbort();
// Marks the running program as aborted so that its outermost goal answers `code` with `text`.
void LSMarkEnded(int code, const QString& text);
// Forgets an abort and why it came: the running program has unwound, or the engine starts anew.
void LSClearAbort();

// Registers vllib:vl_end_goal/1 and vllib:vl_halt_cancelled/0, which halting calls, and the
// Prolog signal of lsInterrupt; false when the Prolog system refuses any. Called once, in the
// thread that runs the goals.
bool LSRegisterProgramEnds();
// True in the thread that runs the goals, the only one where the host's objects may be touched.
bool LSInGoalThread();
// Takes an interrupt asked for by lsInterrupt and not served yet: the running program is then
// marked as aborted (LSMarkEnded) and the answer is true.
bool LSTakeInterrupt();
bool LSInterruptRequested();

// Registers the Prolog signal of the keep-alive (lsSetKeepAlive); false when the Prolog system
// refuses it. Called once, in the thread that runs the goals.
bool LSRegisterKeepAlive();
// A goal step starts or ends inside the Prolog system; the host has control between steps.
void LSStepBegins();
void LSStepEnds();

// The outermost goal step starts or ends: the memory bound (lsSetMemoryBound) counts from its start.
void LSMemoryStepBegins();
void LSMemoryStepEnds();
// Asks, from any thread, for the running program to end because its step grew the process by
// more than `bound` bytes: it is reset at its next step, and its outermost goal answers lsErrMemory.
void LSEndForMemory(qint64 bound);
// Withdraws such a request that the program has not served: a new outermost step begins.
void LSClearMemoryEnd();

// Runs vllib:<name>(args...) once in module user; answers lsTrue, lsFalse or an error code.
int LSCallLibrary(const char* name, int arity, term_t args);
