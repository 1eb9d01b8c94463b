#pragma once

// Types shared by the logic server engine interface and the library functions that
// implement it over SWI-Prolog.

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <variant>

// Identifier of an open engine, handed to every foreign predicate as its context value.
using TEngID = quint32;

// A Prolog term as the library hands it out. Valid as described at the library functions.
using TTerm = std::uintptr_t;

// Longest text handed to the engine or read back from it, in characters.
constexpr int kLSTextMax = 100000;
// Longest last-exception text.
constexpr int kLSExceptTextMax = 255;

// Result codes of the library functions. For goals 1 means success and 0 failure; every
// other function answers 0 when done. Everything from 100 on is an error.
enum TLSResult : int {
    lsOK = 0,
    lsFalse = 0,
    lsTrue = 1,
    lsErrNotOpen = 100,       // no engine is open, or the identifier is not the open engine's
    lsErrAlreadyOpen = 101,   // another engine is open; the process runs one Prolog system
    lsErrInit = 102,          // the Prolog system could not be started
    lsErrFileNotFound = 103,  // a library or source file does not exist
    lsErrLoad = 104,          // loading a library file failed
    lsErrTextTooLong = 105,   // a text is longer than kLSTextMax (or the caller's limit)
    lsErrSyntax = 106,        // a text is not valid Prolog, or a goal raised a syntax error
    lsErrException = 107,     // a goal raised an exception
    lsErrNoPredicate = 108,   // parameter access outside of a foreign predicate call
    lsErrBadIndex = 109,      // parameter or argument index out of range
    lsErrConversion = 110,    // the term cannot be converted as asked, or unknown conversion code
    lsErrBadTerm = 111,       // null term reference, or not a compound term where one is needed
    lsErrBadStream = 112,     // unknown stream number or stream handle
    lsErrBadName = 113,       // invalid predicate name or arity
    lsErrEmptyList = 114,     // popping from the empty list or from something that is not a list
    lsErrBusy = 115,          // the operation is not allowed while a goal is running
    lsErrHalted = 116,        // the program called halt/0, halt/1 or thread_exit/1: its goal ended
    lsErrInterrupted = 117,   // the goal was interrupted from outside (lsInterrupt) and reset
    lsErrOutput = 118,        // a callback of the function stream failed while taking the output
    lsErrMemory = 119,        // the goal grew the process past the memory bound (lsSetMemoryBound) and was reset
};

// Conversion codes for reading and unifying parameters, arguments and list elements.
enum TLSConv : int {
    cAATOM = 0,   // text, atom only; unifies as an atom
    cASTR = 1,    // text: atom, string, code list or number; unifies as a string
    cINT = 2,     // 32-bit integer
    cLONG = 3,    // 32-bit integer
    cDOUBLE = 6,  // double-precision real (integers are accepted)
    cTERM = 8,    // the term itself
};

// Type codes answered for a parameter or argument.
enum TLSType : int {
    pERR = -1,
    pATOM = 0,
    pINT = 1,
    pSTR = 2,
    pFLOAT = 3,
    pSTRUCT = 4,
    pLIST = 5,   // a list cell or the empty list
    pADDR = 7,   // a blob such as a stream
    pVAR = 8,    // an unbound variable
    pREAL = 11,  // a rational number or an integer too large for 64 bits
};

// Stream numbers and stream handles for redirection.
enum TLSStream : int { lsCurIn = 0, lsCurOut = 1, lsCurErr = 2, lsUserIn = 3, lsUserOut = 4, lsUserErr = 5 };
enum TLSStreamHandle : int { lsStdIn = 0, lsStdOut = 1, lsStdErr = 2, lsFunctionStream = 3 };

// A foreign predicate. It receives the context value given at registration (the engine
// identifier) and answers whether the predicate succeeds.
using TLSPredicate = std::function<bool(TEngID context)>;
// Output callbacks of the function stream.
using TLSCharOutput = std::function<void(QChar ch)>;
using TLSStringOutput = std::function<void(const QString& text)>;

// Where a read parameter, argument or list element goes. The conversion code must fit the
// destination: text for cAATOM/cASTR, qint32 for cINT/cLONG, double for cDOUBLE, TTerm for cTERM.
class TLSParmDest {
public:
    TLSParmDest(QString& text, int maxLength = kLSTextMax) : target_(&text), maxLength_(maxLength) {}
    TLSParmDest(qint32& value) : target_(&value) {}
    TLSParmDest(double& value) : target_(&value) {}
    TLSParmDest(TTerm& term) : target_(&term) {}

    using Target = std::variant<QString*, qint32*, double*, TTerm*>;
    const Target& target() const { return target_; }
    int maxLength() const { return maxLength_; }

private:
    Target target_;
    int maxLength_ = kLSTextMax;
};

// A value to unify a parameter, argument or list element with; the conversion code says how.
class TLSValue {
public:
    TLSValue(const QString& text) : value_(text) {}
    TLSValue(const char* text) : value_(QString::fromUtf8(text)) {}
    TLSValue(qint32 value) : value_(value) {}
    TLSValue(double value) : value_(value) {}
    static TLSValue Term(TTerm term) { return TLSValue(TermBox{term}); }

    struct TermBox {
        TTerm term;
    };
    using Value = std::variant<QString, qint32, double, TermBox>;
    const Value& value() const { return value_; }

private:
    explicit TLSValue(TermBox box) : value_(box) {}
    Value value_;
};
