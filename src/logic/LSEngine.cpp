/*
 * Wraps each engine library call for the engine id held in id_ and passes its result code through
 * Guard. Guard turns any code outside the accepted set into an ELogicServer naming the function,
 * the code and the engine's exception text. Most calls accept only 0. CallStr, ExecStr and Redo
 * also accept 1 and answer it as true, and IsArgument accepts lsFalse and lsTrue. open_ records
 * whether Close and the destructor still have an engine to close.
 */
#include "logic/LSEngine.h"

#include "logic/AtomRules.h"
#include "logic/LSLibrary.h"

#include <algorithm>

TLSEngine::TLSEngine() : created_(true) {}

TLSEngine::~TLSEngine() {
    // lsClose is called without Guard, so a failing close cannot throw out of the destructor.
    if (open_) lsClose(id_);
}

int TLSEngine::Guard(const char* function, int code, std::initializer_list<int> accepted) {
    lastResult_ = code;
    // The code is stored before the check, so LastResult also shows the code of a call that threw.
    if (std::find(accepted.begin(), accepted.end(), code) != accepted.end()) return code;
    QString text;
    lsGetExceptMsg(id_, text, kLSExceptTextMax);
    throw ELogicServer(QStringLiteral("%1: %2 %3").arg(QString::fromLatin1(function)).arg(code).arg(text));
}

void TLSEngine::Reset() {
    // Before Init, id_ is 0, so Reset skips the library instead of failing.
    if (id_ != 0) Guard("lsReset", lsReset(id_));
}

void TLSEngine::Init(const QString& libraryFile) {
    // A second Init first closes the open engine through Guard, which may throw, and zeroes id_
    // before lsInit fills it.
    if (open_) Close();
    id_ = 0;
    Guard("lsInit", lsInit(&id_, libraryFile));
    open_ = true;
}

QString TLSEngine::GetVersion() {
    QString text;
    Guard("lsGetVersion", lsGetVersion(id_, text));
    return text;
}

void TLSEngine::Close() {
    if (!open_) return;
    Guard("lsClose", lsClose(id_));
    open_ = false;
}

bool TLSEngine::CallStr(TTerm& term, const QString& goal) {
    // Codes 0 and 1 pass Guard and only 1 gives true; any other code throws.
    return Guard("lsCallStr", lsCallStr(id_, &term, goal), {0, 1}) != 0;
}

bool TLSEngine::ExecStr(TTerm& term, const QString& goal) {
    return Guard("lsExecStr", lsExecStr(id_, &term, goal), {0, 1}) != 0;
}

QString TLSEngine::TermToStr(TTerm term) {
    QString text;
    Guard("lsTermToStr", lsTermToStr(id_, term, text, kLSTextMax));
    return text;
}

bool TLSEngine::Redo() { return Guard("lsRedo", lsRedo(id_), {0, 1}) != 0; }

void TLSEngine::AddPred(const QString& name, int arity, TLSPredicate callback) {
    // The context value handed back to the callback is the engine identifier itself.
    Guard("lsAddPred", lsAddPred(id_, name, arity, std::move(callback), id_));
}

void TLSEngine::Shutdown() { Close(); }

void TLSEngine::ClearCall() { Guard("lsClearCall", lsClearCall(id_)); }

qint32 TLSEngine::GetParmInt(int index) {
    qint32 value = 0;
    Guard("lsGetParm", lsGetParm(id_, index, cLONG, value));
    return value;
}

qint32 TLSEngine::GetArgInt(TTerm term, int index) {
    qint32 value = 0;
    Guard("lsGetArg", lsGetArg(id_, term, index, cLONG, value));
    return value;
}

// The type code is returned unguarded, so an error comes back as a code, not an exception.
int TLSEngine::GetParmType(int index) { return lsGetParmType(id_, index); }

void TLSEngine::GetParm(int index, int conv, TLSParmDest dest) {
    Guard("lsGetParm", lsGetParm(id_, index, conv, dest));
}

void TLSEngine::StrToTerm(TTerm& term, const QString& text) { Guard("lsStrToTerm", lsStrToTerm(id_, &term, text)); }

bool TLSEngine::IsArgument(const QString& text) {
    return Guard("lsIsArgument", lsIsArgument(id_, text), {lsFalse, lsTrue}) == lsTrue;
}

// The global IsAtom decides from the text alone without using id_, so no open engine is needed.
bool TLSEngine::IsAtom(const QString& text) const { return ::IsAtom(text); }

bool TLSEngine::IsAtomOrQuoted(const QString& text) const { return ::IsAtomOrQuoted(text); }

void TLSEngine::Load(const QString& fileName) { Guard("lsLoad", lsLoad(id_, fileName)); }

void TLSEngine::SetStream(int stream, int handle) { Guard("lsSetStream", lsSetStream(id_, stream, handle)); }

void TLSEngine::SetOutput(TLSCharOutput charOutput, TLSStringOutput stringOutput) {
    Guard("lsSetOutput", lsSetOutput(id_, std::move(charOutput), std::move(stringOutput)));
}

bool TLSEngine::IsAborting() const { return lsIsAborting(id_); }
