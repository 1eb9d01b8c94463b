#pragma once

// The one interface through which the program reaches its Prolog engine.

#include "logic/LSTypes.h"

#include "kernel/Exceptions.h"

// Raised by the engine when a library call answers a code it does not accept. The message is
// the library function's name, ": ", the code, a blank and the engine's exception text.
VELMORA_DECLARE_EXCEPTION(ELogicServer, Exception)

// Abstract logic server engine. It has no state of its own; the operations come in this
// order in every implementation.
class TkvCustomLS {
public:
    virtual ~TkvCustomLS() = default;

    // Aborts the running program (also from inside a goal); nothing before the first Init.
    virtual void Reset() = 0;
    // Starts the engine with its Prolog library file; an open engine is closed first.
    virtual void Init(const QString& libraryFile) = 0;
    virtual QString GetVersion() = 0;
    // Ends the engine; closing an engine that is not open does nothing.
    virtual void Close() = 0;
    // Runs the goal to its first solution and keeps it for Redo. False when it has none.
    virtual bool CallStr(TTerm& term, const QString& goal) = 0;
    // Runs the goal to its first solution only. False when it has none.
    virtual bool ExecStr(TTerm& term, const QString& goal) = 0;
    // The term as write/1 prints it.
    virtual QString TermToStr(TTerm term) = 0;
    // Next solution of the newest call; false when there is none (the call then ends).
    virtual bool Redo() = 0;
    // Registers a foreign predicate; the callback gets the engine identifier as its context.
    virtual void AddPred(const QString& name, int arity, TLSPredicate callback) = 0;
    virtual TEngID EngineID() const = 0;
    // Does exactly what Close does.
    virtual void Shutdown() = 0;
    // Ends the newest call before its solutions are exhausted.
    virtual void ClearCall() = 0;
    // Parameters of the running foreign predicate are numbered from 1.
    virtual qint32 GetParmInt(int index) = 0;
    virtual qint32 GetArgInt(TTerm term, int index) = 0;
    // Type code (TLSType) of a parameter; never raises (pERR when there is none).
    virtual int GetParmType(int index) = 0;
    virtual void GetParm(int index, int conv, TLSParmDest dest) = 0;
    virtual void StrToTerm(TTerm& term, const QString& text) = 0;
    virtual bool IsAtom(const QString& text) const = 0;
    virtual bool IsAtomOrQuoted(const QString& text) const = 0;
};
