/*
 * Turns C++ exceptions caught around foreign predicates into Prolog errors. CaughtExceptionText
 * names the active exception, RaiseCaughtException converts that name to UTF-8, and RaiseHostError
 * builds and raises the error term for the running predicate.
 */
#include "logic/SwiForeign.h"

#include "kernel/Exceptions.h"

#include <QByteArray>

#include <exception>

foreign_t RaiseHostError(control_t control, const char* message) noexcept {
    atom_t name = 0;
    size_t arity = 0;
    module_t module = nullptr;
    const term_t ball = PL_new_term_ref();
    if (!ball || !PL_predicate_info(PL_foreign_context_predicate(control), &name, &arity, &module)) return FALSE;
    // The final PL_VARIABLE leaves the second argument of context/2 unbound.
    if (!PL_unify_term(ball, PL_FUNCTOR_CHARS, "error", 2, PL_FUNCTOR_CHARS, "host_error", 1, PL_UTF8_STRING, message,
                       PL_FUNCTOR_CHARS, "context", 2, PL_FUNCTOR_CHARS, "/", 2, PL_ATOM, name, PL_INT64,
                       static_cast<int64_t>(arity), PL_VARIABLE))
        return FALSE;  // the Prolog system has raised its own resource error instead
    return PL_raise_exception(ball);
}

QString CaughtExceptionText() {
    try {
        // Rethrowing the active exception lets the handlers below sort it by type; with no
        // exception active, this calls std::terminate.
        throw;
    } catch (const std::exception& e) {
        return ErrorText(e);
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

foreign_t RaiseCaughtException(control_t control) noexcept {
    QByteArray message;
    try {
        message = CaughtExceptionText().toUtf8();
    } catch (...) {
        // Only memory can fail here; the fixed text needs none.
        return RaiseHostError(control, "a foreign predicate failed and its message could not be kept");
    }
    return RaiseHostError(control, message.constData());
}
