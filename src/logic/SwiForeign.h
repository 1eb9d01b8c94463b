#pragma once

// The one guard every foreign predicate of the engine sits behind. Nothing thrown in C++ may
// cross into the Prolog system: whatever the body throws becomes the Prolog error
// error(host_error(Message), context(Name/Arity, _)), which user code can catch and the
// engine reports like any other error. Internal to the logic layer.

#include <SWI-Prolog.h>

// A foreign predicate's body, called as SWI-Prolog calls PL_FA_VARARGS predicates: the
// parameters are t0 .. t0 + arity - 1.
using TSwiForeignBody = foreign_t (*)(term_t t0, int arity, control_t control);

#include <QString>

// The text of the exception now being handled, for reports: an Exception's message, what() of
// another std::exception, a fixed text for anything else. Only inside a catch block; may throw
// std::bad_alloc.
QString CaughtExceptionText();

// Raises the exception now being handled as a Prolog error of the predicate `control` names.
// Only to be called inside a catch block.
foreign_t RaiseCaughtException(control_t control) noexcept;

// Raises error(host_error(Message), context(Name/Arity, _)).
foreign_t RaiseHostError(control_t control, const char* message) noexcept;

template <TSwiForeignBody Body>
foreign_t GuardedForeign(term_t t0, int arity, control_t control) noexcept {
    try {
        return Body(t0, arity, control);
    } catch (...) {
        return RaiseCaughtException(control);
    }
}

// Registers Module:Name/Arity behind the guard. False when the Prolog system refuses it.
template <TSwiForeignBody Body>
bool RegisterGuardedForeign(const char* module, const char* name, int arity) {
    return PL_register_foreign_in_module(module, name, arity, reinterpret_cast<pl_function_t>(&GuardedForeign<Body>),
                                         PL_FA_VARARGS) != 0;
}
