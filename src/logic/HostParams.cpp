/*
 * Each accessor forwards one engine library call for the stored engine id, with a conversion code,
 * and passes the answer to Read for reads or to Unified for unifications. Both send failures to
 * Report, which fetches the engine's message for the same id.
 */
#include "logic/HostParams.h"

#include "logic/CustomLSI.h"
#include "logic/LSIConsole.h"
#include "logic/LSLibrary.h"

void THostParams::Report(int code) {
    QString text;
    lsGetExceptMsg(eid_, text);
    lsi_.WriteLine(QStringLiteral(": %1 %2").arg(code).arg(text), kLSIOrange);
}

bool THostParams::Read(int code) {
    if (code == lsOK) return true;
    Report(code);
    return false;
}

bool THostParams::Unified(int code) {
    if (code == lsTrue) return true;
    // lsFalse is an ordinary mismatch that the predicate simply fails on, so only other codes
    // reach the console.
    if (code != lsFalse) Report(code);
    return false;
}

bool THostParams::Int(int index, qint32& value) { return Read(lsGetParm(eid_, index, cLONG, value)); }

bool THostParams::Real(int index, double& value) { return Read(lsGetParm(eid_, index, cDOUBLE, value)); }

bool THostParams::Text(int index, QString& text, int maxLength) {
    return Read(lsGetParm(eid_, index, cASTR, TLSParmDest(text, maxLength)));
}

bool THostParams::Term(int index, TTerm& term) { return Read(lsGetParm(eid_, index, cTERM, term)); }

int THostParams::Type(int index) const { return lsGetParmType(eid_, index); }

bool THostParams::UnifyInt(int index, qint32 value) { return Unified(lsUnifyParm(eid_, index, cLONG, value)); }

bool THostParams::UnifyText(int index, const QString& text) {
    return Unified(lsUnifyParm(eid_, index, cASTR, text));
}

bool THostParams::PopInt(TTerm& list, qint32& value) { return Read(lsPopList(eid_, &list, cLONG, value)); }

bool THostParams::PopText(TTerm& list, QString& text) {
    // List elements always use the kHostTextMax limit; only Text lets the caller lower it, as
    // seriesAdd does with kHostLabelMax.
    return Read(lsPopList(eid_, &list, cASTR, TLSParmDest(text, kHostTextMax)));
}

bool THostParams::PopTerm(TTerm& list, TTerm& head) { return Read(lsPopList(eid_, &list, cTERM, head)); }

int THostParams::HeadType(TTerm list) const { return lsGetArgType(eid_, list, 1); }

bool THostParams::UnifyHead(TTerm list, const QString& text) {
    // `list` is a by-value copy, so lsUnifyArg gets the address of the copy and the caller's term
    // is left unchanged.
    return Unified(lsUnifyArg(eid_, &list, 1, cASTR, text));
}

bool THostParams::TermText(TTerm term, QString& text) { return Read(lsTermToStr(eid_, term, text, kHostTextMax)); }
