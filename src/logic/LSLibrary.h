#pragma once

// The logic server library: the Prolog engine's C-style functions, implemented over
// SWI-Prolog embedded in the process. Every function answers a result code (TLSResult);
// on an error code the text of the error is available from lsGetExceptMsg.
//
// TLSEngine calls these functions and turns unaccepted codes into ELogicServer. Host
// predicates call the parameter functions directly with the engine identifier that they
// receive as their context value.
//
// One Prolog system per process. SWI-Prolog can be initialised only once in a process, so
// the first lsInit starts it and loads the engine's Prolog library (vllib.blm), and it
// stays up until the process ends. lsClose ends the engine (restores the standard streams,
// drops the callbacks and the registered predicates, clears the goals still open), and the
// next lsInit wipes the user database back to the state right after the first start
// instead of starting the system again. At most one engine is open at a time.
//
// Term references. A term handed out by lsCallStr stays valid until its call ends (lsRedo
// fails, lsClearCall, lsReset). A term handed out by lsExecStr or lsStrToTerm stays valid
// until the next lsExecStr, lsCallStr or lsClearCall at the same nesting level, and inside
// a foreign predicate at most until that predicate returns. Terms read as parameters,
// arguments or list elements live as long as the term they were read from.
//
// Ending. A program that calls halt/0, halt/1 or thread_exit/1 ends its running goal instead of
// the process: the goal unwinds as after lsReset, and the outermost goal answers lsErrHalted.
// A term nested too deep for the C stack is an error of the goal that meets it.
//
// Nesting. Goals may be started from inside a foreign predicate while an outer goal runs;
// lsRedo and lsClearCall act on the newest call started at the current nesting level.
// lsReset inside a foreign predicate marks the running program as aborted: goals started
// from then on fail at once, and when the foreign predicate returns every goal running
// unwinds and ends as failed.

#include "logic/LSTypes.h"

// Starts the engine. `libraryFile` names the engine's Prolog library vllib.blm, or the folder
// that holds it; empty means the application folder.
int lsInit(TEngID* eid, const QString& libraryFile);
// Loads a Prolog library file into the user module unless that file is already loaded.
int lsLoad(TEngID eid, const QString& fileName);
// Registers (or re-registers) name/arity in the user module as a foreign predicate that
// calls `callback` with `context`.
int lsAddPred(TEngID eid, const QString& name, int arity, TLSPredicate callback, TEngID context);
int lsSetOutput(TEngID eid, TLSCharOutput charOutput, TLSStringOutput stringOutput);
// Directs a stream (TLSStream) to a stream handle (TLSStreamHandle). Input streams take
// only lsStdIn, output streams lsStdOut, lsStdErr or lsFunctionStream.
int lsSetStream(TEngID eid, int stream, int handle);

// Goals are Prolog text without the final full stop. 1 success, 0 failure, else an error.
int lsExecStr(TEngID eid, TTerm* term, const QString& goal);
int lsCallStr(TEngID eid, TTerm* term, const QString& goal);
int lsRedo(TEngID eid);
int lsClearCall(TEngID eid);
int lsTermToStr(TEngID eid, TTerm term, QString& text, int maxLength = kLSTextMax);
int lsStrToTerm(TEngID eid, TTerm* term, const QString& text);
// lsTrue when the text reads as exactly one term where an argument of a term stands (as
// "f(Text, x)" reads as f/2), lsFalse when it does not; quasi quotations in it are not run.
int lsIsArgument(TEngID eid, const QString& text);

// Parameters of the foreign predicate now running, 1-based.
int lsGetParm(TEngID eid, int index, int conv, TLSParmDest dest);
// Type code (TLSType) of a parameter, pERR when there is none.
int lsGetParmType(TEngID eid, int index);
// 1 unified, 0 not unifiable, else an error.
int lsUnifyParm(TEngID eid, int index, int conv, const TLSValue& value);
// Arguments of a compound term (a list cell has the head as argument 1, the tail as 2).
int lsGetArg(TEngID eid, TTerm term, int index, int conv, TLSParmDest dest);
int lsGetArgType(TEngID eid, TTerm term, int index);
int lsUnifyArg(TEngID eid, TTerm* term, int index, int conv, const TLSValue& value);
// Reads the head of the list into `dest` and replaces `*list` by its tail.
int lsPopList(TEngID eid, TTerm* list, int conv, TLSParmDest dest);

int lsGetVersion(TEngID eid, QString& text);
int lsReset(TEngID eid);
int lsClose(TEngID eid);
// The text of the last error, at most `maxLength` characters.
int lsGetExceptMsg(TEngID eid, QString& text, int maxLength = kLSExceptTextMax);
// True while a reset waits for the running program to unwind, or an interrupt waits to be
// served; a foreign predicate that waits or pumps events should return soon.
bool lsIsAborting(TEngID eid);

// Ending the running program from outside. lsInterrupt may be called from any thread (but not
// from a signal handler): the goal running in the engine is reset at its next step (also while
// it sleeps or waits for input), and its outermost goal answers lsErrInterrupted. A request made
// while no goal runs ends the next goal before it starts, unless lsClearInterrupt withdraws it.
void lsInterrupt();
void lsClearInterrupt();

// Bounding the memory of goals: a goal step that grows the process by more than `bytes` is reset
// as lsInterrupt resets it (also when it never calls the host), and its outermost goal answers
// lsErrMemory; the program goes on. 0, the setting at start, bounds the growth at half of the
// machine's memory, and at three quarters of what an address space limit leaves when the
// process has one.
void lsSetMemoryBound(qint64 bytes);
qint64 lsMemoryBound();

// Keeping the host alive while a goal runs long without calling a foreign predicate (a loop
// like `repeat, fail`): once the host has not had control for `periodMs` milliseconds, the
// running goal calls `callback` at its next safe point, as it would call a foreign predicate:
// goals may nest in the callback, and lsReset in it aborts the running program. An empty
// callback stops it.
using TLSKeepAlive = std::function<void()>;
void lsSetKeepAlive(TLSKeepAlive callback, int periodMs);

// How often each function that changes the engine's state was called in this process.
enum class TLSCall { Init, Load, AddPred, SetOutput, SetStream, ExecStr, CallStr, Redo, ClearCall, Reset, Close };
int lsCallCount(TLSCall call);
