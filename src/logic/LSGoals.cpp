// Goals given as text: first solution, redo, clearing a call, and term/text conversion.

#include "logic/LSState.h"
#include "logic/PrologStreams.h"
#include "logic/SwiHandles.h"

#include <QDir>
#include <QScopeGuard>

namespace {

predicate_t CallPredicate() {
    static const predicate_t call = PL_predicate("call", 1, "system");
    return call;
}

module_t UserModule() {
    static const module_t user = PL_new_module(PL_new_atom("user"));
    return user;
}

// Ends the finished goals and terms of this nesting level that lie on top of the records.
void DropFinished(int depth) {
    auto& records = LSState().records;
    while (!records.empty() && records.back().depth == depth && !records.back().open) {
        const TLSCallRecord record = records.back();
        records.pop_back();
        if (record.frame) PL_discard_foreign_frame(record.frame);
    }
}

// The newest call of this nesting level still waiting for lsRedo, or nullptr.
TLSCallRecord* OpenCall(int depth) {
    DropFinished(depth);
    auto& records = LSState().records;
    if (records.empty() || records.back().depth != depth || !records.back().open) return nullptr;
    return &records.back();
}

void EndTopRecord() {
    auto& records = LSState().records;
    const TLSCallRecord record = records.back();
    records.pop_back();
    if (record.query) PL_close_query(record.query);
    if (record.frame) PL_discard_foreign_frame(record.frame);
}

// An aborted program has unwound once the outermost goal ends. A goal that ends without an
// abort, or inside the outermost one, fails; the outermost answers why the program ended.
int EndAbort(int depth) {
    if (depth != 0) return lsFalse;
    const TLSState& state = LSState();
    const int code = state.endCode;
    const QString text = state.endText;
    LSClearAbort();
    return code == lsOK ? lsFalse : LSError(code, text);
}

// A goal step inside the Prolog system; interrupts are served only while one runs.
int Step(qid_t query) {
    TLSState& state = LSState();
    ++state.steps;
    LSStepBegins();
    LSMemoryStepBegins();
    const auto leave = qScopeGuard([&] {
        LSMemoryStepEnds();
        LSStepEnds();
        --state.steps;
    });
    return PL_next_solution(query);
}

// Output that a console callback could not take fails the step that wrote it.
int OutputError() {
    const QString error = TPrologFunctionStream::Instance().TakeError();
    if (error.isEmpty()) return lsOK;
    return LSError(lsErrOutput, QStringLiteral("the console could not take the program's output: %1").arg(error));
}

int CheckText(const QString& text, const char* what) {
    if (text.size() <= kLSTextMax) return lsOK;
    return LSError(lsErrTextTooLong, QStringLiteral("%1 of %2 characters is longer than %3 characters")
                                         .arg(QString::fromLatin1(what))
                                         .arg(text.size())
                                         .arg(kLSTextMax));
}

// Reads the text as a term into `into`, backquoted texts as strings.
int Parse(const QString& text, term_t into) {
    const term_t args = PL_new_term_refs(2);
    if (!SwiText::PutString(args, text)) return LSError(lsErrConversion, QStringLiteral("the text cannot be passed to Prolog"));
    const int rc = LSCallLibrary("vl_parse", 2, args);
    if (rc == lsFalse) return LSError(lsErrSyntax, QStringLiteral("the text is not a Prolog term"));
    if (rc != lsTrue) return rc;
    if (!PL_put_term(into, args + 1)) return LSError(lsErrException, QStringLiteral("out of Prolog stack"));
    return lsOK;
}

// Ends a query whose step raised an exception (the caller's frame still open) and answers
// the outcome: a reset's unwinding counts as failure, anything else as an error.
int EndWithException(qid_t query, int depth) {
    TSwiQuery ending(query);
    const term_t exception = ending.Exception();
    if (LSState().abortPending || LSIsAbortException(exception)) {
        ending.Close();
        return EndAbort(depth);
    }
    TSwiRecord copy(exception);
    ending.Close();
    const term_t kept = PL_new_term_ref();
    if (!copy.Get(kept)) return LSError(lsErrException, QStringLiteral("unknown Prolog exception"));
    return LSExceptionResult(kept);
}

// The engine keeps its own copy of the working folder, which the program moves (to the project's
// folder); otherwise a relative name found by exists_file/1 is opened somewhere else.
void FollowWorkingFolder() {
    static QString told;
    const QString folder = QDir::currentPath();
    if (folder == told) return;
    told = folder;
    PL_changed_cwd();
}

int RunGoal(TEngID eid, TTerm* term, const QString& goal, bool keepOpen) {
    if (const int rc = LSCheckOpen(eid)) return rc;
    if (const int rc = CheckText(goal, "goal")) return rc;
    FollowWorkingFolder();
    TLSState& state = LSState();
    const int depth = state.depth;
    DropFinished(depth);
    LSTakeInterrupt();  // one that came between goals ends this goal before it starts
    if (state.abortPending) return EndAbort(depth);  // the running program is being aborted

    TSwiFrame frame;
    const term_t goalTerm = PL_new_term_ref();
    if (const int rc = Parse(goal, goalTerm)) return rc;

    TSwiQuery query(CallPredicate(), goalTerm, UserModule());
    const int status = Step(query.Handle());
    FlushPrologOutput();
    if (const int rc = OutputError()) {
        query.Close();
        EndAbort(depth);
        return rc;
    }
    if (status == PL_S_EXCEPTION) return EndWithException(query.Release(), depth);
    if (status == PL_S_FALSE || state.abortPending) {
        query.Close();
        return EndAbort(depth);
    }
    TLSCallRecord record;
    record.term = goalTerm;
    record.depth = depth;
    if (keepOpen) {
        record.query = query.Release();
        record.open = true;
    } else {
        query.Cut();
    }
    record.frame = frame.Release();
    state.records.push_back(record);
    if (term) *term = goalTerm;
    return lsTrue;
}

}  // namespace

int lsExecStr(TEngID eid, TTerm* term, const QString& goal) {
    LSCount(TLSCall::ExecStr);
    return RunGoal(eid, term, goal, false);
}

int lsCallStr(TEngID eid, TTerm* term, const QString& goal) {
    LSCount(TLSCall::CallStr);
    return RunGoal(eid, term, goal, true);
}

int lsRedo(TEngID eid) {
    LSCount(TLSCall::Redo);
    if (const int rc = LSCheckOpen(eid)) return rc;
    TLSState& state = LSState();
    const int depth = state.depth;
    TLSCallRecord* call = OpenCall(depth);
    if (!call) return lsFalse;  // no call waits for another solution
    LSTakeInterrupt();  // one that came between the steps ends the call
    if (state.abortPending) {
        EndTopRecord();
        return EndAbort(depth);
    }
    const int status = Step(call->query);
    FlushPrologOutput();
    // Goals nested in this step have ended, so this call is the newest record again.
    if (const int rc = OutputError()) {
        EndTopRecord();
        EndAbort(depth);
        return rc;
    }
    if ((status == PL_S_TRUE || status == PL_S_LAST) && !state.abortPending) return lsTrue;
    if (status == PL_S_EXCEPTION) {
        TLSCallRecord record = state.records.back();
        state.records.pop_back();
        const int rc = EndWithException(record.query, depth);
        if (record.frame) PL_discard_foreign_frame(record.frame);
        return rc;
    }
    EndTopRecord();
    return EndAbort(depth);
}

int lsClearCall(TEngID eid) {
    LSCount(TLSCall::ClearCall);
    if (const int rc = LSCheckOpen(eid)) return rc;
    if (OpenCall(LSState().depth)) EndTopRecord();
    return lsOK;
}

int lsTermToStr(TEngID eid, TTerm term, QString& text, int maxLength) {
    if (const int rc = LSCheckOpen(eid)) return rc;
    if (!term) return LSError(lsErrBadTerm, QStringLiteral("no term given"));
    QString written;
    if (!SwiText::Get(static_cast<term_t>(term), CVT_WRITE, written)) {
        // A term nested too deep for the C stack is the usual reason; the Prolog system says so.
        QString reason;
        if (const term_t exception = PL_exception(0)) {
            TSwiRecord copy(exception);
            PL_clear_exception();
            TSwiFrame frame;
            const term_t kept = PL_new_term_ref();
            if (copy.Get(kept)) reason = QStringLiteral(": ") + LSExceptionText(kept);
        }
        return LSError(lsErrConversion, QStringLiteral("the term cannot be written as text") + reason);
    }
    if (written.size() > maxLength)
        return LSError(lsErrTextTooLong, QStringLiteral("the text of the term has %1 characters, more than %2")
                                             .arg(written.size())
                                             .arg(maxLength));
    text = written;
    return lsOK;
}

int lsStrToTerm(TEngID eid, TTerm* term, const QString& text) {
    if (const int rc = LSCheckOpen(eid)) return rc;
    if (const int rc = CheckText(text, "text")) return rc;
    TSwiFrame frame;
    const term_t made = PL_new_term_ref();
    if (const int rc = Parse(text, made)) return rc;
    TLSCallRecord record;
    record.term = made;
    record.depth = LSState().depth;
    record.frame = frame.Release();
    LSState().records.push_back(record);
    if (term) *term = made;
    return lsOK;
}

int lsIsArgument(TEngID eid, const QString& text) {
    if (const int rc = LSCheckOpen(eid)) return rc;
    TSwiFrame frame;
    const term_t args = PL_new_term_refs(1);
    if (!SwiText::PutString(args, text))
        return LSError(lsErrConversion, QStringLiteral("the text cannot be passed to Prolog"));
    return LSCallLibrary("vl_argument", 1, args);
}
