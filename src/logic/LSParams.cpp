// Typed access to the parameters of the running foreign predicate, to arguments of compound
// terms and to list elements; unification with host values.

#include "logic/LSState.h"
#include "logic/SwiHandles.h"

#include <limits>

namespace {

// Names the kind of value a conversion code asks for, for the error texts; cINT and cLONG share
// one name because both read a 32-bit integer, and any unknown code reads as "a term".
QString ConvName(int conv) {
    switch (conv) {
    case cAATOM: return QStringLiteral("an atom");
    case cASTR: return QStringLiteral("text");
    case cINT:
    case cLONG: return QStringLiteral("a 32-bit integer");
    case cDOUBLE: return QStringLiteral("a number");
    default: return QStringLiteral("a term");
    }
}

// Answers lsErrConversion when the destination or value held does not match the conversion code,
// as a QString destination with cDOUBLE.
int Mismatch(int conv) {
    return LSError(lsErrConversion, QStringLiteral("conversion code %1 does not fit the value given").arg(conv));
}

int UnknownConv(int conv) { return LSError(lsErrConversion, QStringLiteral("unknown conversion code %1").arg(conv)); }

// Clears any Prolog exception left pending by the failed read, so that it is not raised when the
// foreign predicate returns, and answers lsErrConversion naming the value and the kind wanted.
int NotConvertible(const QString& what, int conv) {
    PL_clear_exception();
    return LSError(lsErrConversion, QStringLiteral("%1 is not %2").arg(what, ConvName(conv)));
}

// Writes the destination only on lsOK, so on any error it keeps its old value; `what` names the
// value in error texts.
int ReadValue(term_t term, int conv, const TLSParmDest& dest, const QString& what) {
    const TLSParmDest::Target& target = dest.target();
    switch (conv) {
    case cAATOM:
    case cASTR: {
        QString* const* text = std::get_if<QString*>(&target);
        if (!text) return Mismatch(conv);
        // cAATOM accepts only atoms; cASTR also takes strings, code or character lists and numbers
        // as their text.
        const unsigned flags = conv == cAATOM ? CVT_ATOM : (CVT_ATOM | CVT_STRING | CVT_LIST | CVT_NUMBER);
        QString value;
        if (!SwiText::Get(term, flags, value)) return NotConvertible(what, conv);
        // The limit is the caller's maxLength (kLSTextMax by default); a text exactly that long
        // passes.
        if (value.size() > dest.maxLength())
            return LSError(lsErrTextTooLong, QStringLiteral("%1 has %2 characters, more than %3")
                                                 .arg(what)
                                                 .arg(value.size())
                                                 .arg(dest.maxLength()));
        **text = value;
        return lsOK;
    }
    case cINT:
    case cLONG: {
        qint32* const* number = std::get_if<qint32*>(&target);
        if (!number) return Mismatch(conv);
        // The accepted range is -2^31 to 2^32 - 1: 4294967295 is stored as -1, 2147483648 as
        // -2147483648, and 4294967296 is not convertible.
        int64_t value = 0;
        // Values up to 2^32 - 1 are taken as unsigned 32-bit numbers (handles are written so).
        if (!PL_get_int64(term, &value) || value < std::numeric_limits<qint32>::min() ||
            value > static_cast<int64_t>(std::numeric_limits<quint32>::max()))
            return NotConvertible(what, conv);
        **number = static_cast<qint32>(static_cast<quint32>(value));
        return lsOK;
    }
    case cDOUBLE: {
        double* const* number = std::get_if<double*>(&target);
        if (!number) return Mismatch(conv);
        double value = 0;
        // Integers are accepted here too, so 3 reads as 3.0.
        if (!PL_get_float(term, &value)) return NotConvertible(what, conv);
        **number = value;
        return lsOK;
    }
    // Hands out the term reference itself, so the result lives only as long as that reference
    // does.
    case cTERM: {
        TTerm* const* result = std::get_if<TTerm*>(&target);
        if (!result) return Mismatch(conv);
        **result = static_cast<TTerm>(term);
        return lsOK;
    }
    default: return UnknownConv(conv);
    }
}

// A failed unification is plain failure unless Prolog has an exception pending, which makes it an
// error instead.
int UnifyResult(int unified) {
    if (unified) return lsTrue;
    if (PL_exception(0)) {
        // Leave the exception pending: Prolog raises it when the foreign predicate returns.
        return LSError(lsErrException, QStringLiteral("Prolog raised an exception while unifying"));
    }
    return lsFalse;
}

int UnifyValue(term_t term, int conv, const TLSValue& value) {
    const TLSValue::Value& v = value.value();
    switch (conv) {
    case cAATOM:
    case cASTR: {
        const QString* text = std::get_if<QString>(&v);
        if (!text) return Mismatch(conv);
        // Unlike reading, this limit is always kLSTextMax and cannot be set by the caller.
        if (text->size() > kLSTextMax)
            return LSError(lsErrTextTooLong,
                           QStringLiteral("a text of %1 characters is longer than %2").arg(text->size()).arg(kLSTextMax));
        // cAATOM unifies an atom and cASTR a string, so "abc" given with cASTR does not unify with
        // the atom abc.
        return UnifyResult(SwiText::Unify(term, conv == cAATOM ? PL_ATOM : PL_STRING, *text));
    }
    case cINT:
    case cLONG: {
        const qint32* number = std::get_if<qint32>(&v);
        if (!number) return Mismatch(conv);
        return UnifyResult(PL_unify_integer(term, *number));
    }
    case cDOUBLE: {
        if (const double* number = std::get_if<double>(&v)) return UnifyResult(PL_unify_float(term, *number));
        // A qint32 is accepted for cDOUBLE and unified as a float, so 2 unifies with 2.0 but not
        // with the integer 2.
        if (const qint32* number = std::get_if<qint32>(&v)) return UnifyResult(PL_unify_float(term, *number));
        return Mismatch(conv);
    }
    case cTERM: {
        const TLSValue::TermBox* box = std::get_if<TLSValue::TermBox>(&v);
        if (!box) return Mismatch(conv);
        // A TermBox holding 0 is refused before it reaches PL_unify.
        if (!box->term) return LSError(lsErrBadTerm, QStringLiteral("no term given"));
        return UnifyResult(PL_unify(term, static_cast<term_t>(box->term)));
    }
    default: return UnknownConv(conv);
    }
}

// pINT means the value fits 64 bits; larger integers answer pREAL like rationals, and a pINT value
// such as 2^40 still fails cINT, which takes 32 bits only.
int TypeOf(term_t term) {
    switch (PL_term_type(term)) {
    case PL_VARIABLE: return pVAR;
    case PL_ATOM: return pATOM;
    case PL_NIL:
    case PL_LIST_PAIR: return pLIST;
    case PL_INTEGER: {
        int64_t value = 0;
        return PL_get_int64(term, &value) ? pINT : pREAL;
    }
    case PL_RATIONAL: return pREAL;
    case PL_FLOAT: return pFLOAT;
    case PL_STRING: return pSTR;
    case PL_BLOB: return pADDR;
    // List cells are caught above as pLIST, so only other compounds and dicts answer pSTRUCT.
    case PL_TERM:
    case PL_DICT: return pSTRUCT;
    default: return pERR;
    }
}

// Only the innermost running foreign predicate (the last frame) is reachable, so a nested
// predicate sees its own parameters; they are consecutive references from t0, so index 2 is t0 +
// 1.
int Parameter(TEngID eid, int index, term_t& term, QString& what) {
    if (const int rc = LSCheckOpen(eid)) return rc;
    const auto& frames = LSState().frames;
    if (frames.empty()) return LSError(lsErrNoPredicate, QStringLiteral("no foreign predicate is running"));
    const TLSPredFrame& frame = frames.back();
    if (index < 1 || index > frame.arity)
        return LSError(lsErrBadIndex, QStringLiteral("%1 has no parameter %2").arg(frame.name).arg(index));
    term = frame.t0 + static_cast<term_t>(index - 1);
    what = QStringLiteral("parameter %1 of %2").arg(index).arg(frame.name);
    return lsOK;
}

// Puts argument `index` of `term` into a new term reference.
int Argument(TTerm term, int index, term_t& arg) {
    // A compound of arity 0, such as f(), passes the type check but has no valid index.
    if (!term) return LSError(lsErrBadTerm, QStringLiteral("no term given"));
    atom_t name = 0;
    size_t arity = 0;
    if (!PL_is_compound(static_cast<term_t>(term)) || !PL_get_name_arity(static_cast<term_t>(term), &name, &arity))
        return LSError(lsErrBadTerm, QStringLiteral("the term has no arguments"));
    if (index < 1 || static_cast<size_t>(index) > arity)
        return LSError(lsErrBadIndex, QStringLiteral("the term has no argument %1").arg(index));
    // The new reference belongs to whatever frame is open in the caller; lsGetArgType and
    // lsUnifyArg wrap this in a TSwiFrame.
    arg = PL_new_term_ref();
    if (!PL_get_arg(index, static_cast<term_t>(term), arg)) return LSError(lsErrBadIndex, QStringLiteral("no argument %1").arg(index));
    return lsOK;
}

}  // namespace

// Reads the parameter in place without a frame, so a cTERM result lives as long as the predicate
// call.
int lsGetParm(TEngID eid, int index, int conv, TLSParmDest dest) {
    term_t term = 0;
    QString what;
    if (const int rc = Parameter(eid, index, term, what)) return rc;
    return ReadValue(term, conv, dest, what);
}

// Every lookup error collapses to pERR, but LSError has still stored its text for lsGetExceptMsg.
int lsGetParmType(TEngID eid, int index) {
    term_t term = 0;
    QString what;
    if (Parameter(eid, index, term, what) != lsOK) return pERR;
    return TypeOf(term);
}

int lsUnifyParm(TEngID eid, int index, int conv, const TLSValue& value) {
    term_t term = 0;
    QString what;
    if (const int rc = Parameter(eid, index, term, what)) return rc;
    return UnifyValue(term, conv, value);
}

int lsGetArg(TEngID eid, TTerm term, int index, int conv, TLSParmDest dest) {
    if (const int rc = LSCheckOpen(eid)) return rc;
    // A term result must outlive this call; any other result is copied out and the
    // argument's reference freed at once.
    if (conv == cTERM) {
        term_t arg = 0;
        if (const int rc = Argument(term, index, arg)) return rc;
        return ReadValue(arg, conv, dest, QStringLiteral("argument %1").arg(index));
    }
    TSwiFrame frame;
    term_t arg = 0;
    if (const int rc = Argument(term, index, arg)) return rc;
    return ReadValue(arg, conv, dest, QStringLiteral("argument %1").arg(index));
}

// As with lsGetParmType, any failure answers pERR.
int lsGetArgType(TEngID eid, TTerm term, int index) {
    if (LSCheckOpen(eid) != lsOK) return pERR;
    TSwiFrame frame;
    term_t arg = 0;
    if (Argument(term, index, arg) != lsOK) return pERR;
    return TypeOf(arg);
}

int lsUnifyArg(TEngID eid, TTerm* term, int index, int conv, const TLSValue& value) {
    if (const int rc = LSCheckOpen(eid)) return rc;
    // Only the pointer is checked here; a null term inside it is refused by Argument.
    if (!term) return LSError(lsErrBadTerm, QStringLiteral("no term given"));
    TSwiFrame frame;
    term_t arg = 0;
    if (const int rc = Argument(*term, index, arg)) return rc;
    const int rc = UnifyValue(arg, conv, value);
    frame.Close();  // keep the binding, free the reference
    return rc;
}

// The head and tail references are made without a frame because the tail becomes the new list and
// must outlive the call. For [a,b] with cAATOM the first pop gives "a" and leaves [b], the second
// gives "b" and leaves [], and a third answers lsErrEmptyList, as does any non-list. When
// ReadValue fails, *list is left as it was, so the element is not consumed.
int lsPopList(TEngID eid, TTerm* list, int conv, TLSParmDest dest) {
    if (const int rc = LSCheckOpen(eid)) return rc;
    if (!list || !*list) return LSError(lsErrBadTerm, QStringLiteral("no list given"));
    const term_t head = PL_new_term_ref();
    const term_t tail = PL_new_term_ref();
    if (!PL_get_list(static_cast<term_t>(*list), head, tail))
        return LSError(lsErrEmptyList, QStringLiteral("the list has no more elements"));
    if (const int rc = ReadValue(head, conv, dest, QStringLiteral("the list element"))) return rc;
    *list = static_cast<TTerm>(tail);
    return lsOK;
}
