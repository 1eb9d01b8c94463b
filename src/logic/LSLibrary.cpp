// Engine lifecycle, foreign predicate registration and dispatch, stream redirection and
// error texts of the logic server library.

#include "logic/LSState.h"
#include "logic/PrologStreams.h"
#include "logic/SourceText.h"
#include "logic/SwiForeign.h"
#include "logic/SwiHandles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <array>
#include <csignal>

namespace {

// The file name used when the library argument is empty or names a folder.
const char* const kLibraryFileName = "vllib.blm";

QString ApplicationFolder() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    // Without an application object, the folder comes from the process's executable link under
    // /proc, a Linux path.
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

// An empty name means the application folder. A folder such as /opt/app becomes
// /opt/app/vllib.blm, and any other name is returned as given, whether or not it exists.
QString ResolveLibraryFile(const QString& name) {
    const QString base = name.isEmpty() ? ApplicationFolder() : name;
    if (QFileInfo(base).isDir()) return QDir(base).filePath(QString::fromLatin1(kLibraryFileName));
    return base;
}

// Runs PL_initialise with the Prolog system's signal handling on, which its C-stack guard needs:
// a term nested too deep for the C stack then ends its goal with an error instead of ending the
// process. That guard (SIGSEGV on its own stack) and the signal that wakes a waiting goal
// (SIGUSR2) stay the Prolog system's; every other signal keeps what the host gave it.
bool StartProlog() {
    // PL_initialise keeps the argument vector, so it lives as long as the process.
    static QByteArray program = QCoreApplication::instance()
                                    ? QCoreApplication::applicationFilePath().toLocal8Bit()
                                    : QByteArray("velmora");
    static const char* argv[] = {program.constData(), "-q", "--no-packs", "--no-pce", "--tty=false", "-f", "none",
                                 nullptr};
    // The null that ends argv is not counted: 8 entries give argc 7.
    const int argc = static_cast<int>(sizeof(argv) / sizeof(argv[0])) - 1;
    std::array<struct sigaction, NSIG> hostActions{};
    std::array<bool, NSIG> known{};
    // The host's action for each signal is saved before Prolog starts. Signals that sigaction
    // cannot query are marked unknown and keep whatever Prolog installs.
    for (int sig = 1; sig < NSIG; ++sig) known[sig] = sigaction(sig, nullptr, &hostActions[sig]) == 0;
    const bool started = PL_initialise(argc, const_cast<char**>(argv));
    for (int sig = 1; sig < NSIG; ++sig) {
        if (known[sig] && sig != SIGSEGV && sig != SIGUSR2) sigaction(sig, &hostActions[sig], nullptr);
    }
    return started;
}

module_t UserModule() {
    // Looked up once and kept for the process; the queries in this file run in module user.
    static module_t user = PL_new_module(PL_new_atom("user"));
    return user;
}

// load_files(user:File, [silent(true), if(not_loaded)])
int LoadFile(const QString& file) {
    TSwiFrame frame;
    const term_t args = PL_new_term_refs(2);
    const QByteArray utf8 = file.toUtf8();
    // A file name that cannot be put into the user:File term, or an options text that does not
    // parse, gives lsErrLoad before any goal runs.
    if (!PL_unify_term(args, PL_FUNCTOR_CHARS, ":", 2, PL_CHARS, "user", PL_UTF8_CHARS, utf8.constData()) ||
        !PL_chars_to_term("[silent(true), if(not_loaded)]", args + 1)) {
        return LSError(lsErrLoad, QStringLiteral("cannot build the load goal for %1").arg(file));
    }
    TSwiQuery query(PL_predicate("load_files", 2, "system"), args, UserModule());
    const int status = query.Next();
    if (status == PL_S_EXCEPTION) {
        // The exception is recorded before the query is closed, because closing discards the
        // query's terms. It is then read back into a fresh reference for wording.
        TSwiRecord exception(query.Exception());
        query.Close();
        const term_t copy = PL_new_term_ref();
        // When the record cannot be read back, the message after the file name is empty.
        const QString text = exception.Get(copy) ? LSExceptionText(copy) : QString();
        return LSError(lsErrLoad, QStringLiteral("%1: %2").arg(file, text));
    }
    // load_files failing without an exception is still a load error.
    if (status == PL_S_FALSE) return LSError(lsErrLoad, QStringLiteral("%1 could not be loaded").arg(file));
    query.Cut();
    return lsOK;
}

// Maps the library's handle numbers to streams. An input may only be standard input, and an output
// may be standard output, standard error or the function stream. Any other pair gives null, which
// lsSetStream reports as a bad stream.
IOSTREAM* StreamForHandle(int handle, bool input) {
    if (input) return handle == lsStdIn ? Sinput : nullptr;
    switch (handle) {
    case lsStdOut: return Soutput;
    case lsStdErr: return Serror;
    case lsFunctionStream: return TPrologFunctionStream::Instance().Stream();
    default: return nullptr;
    }
}

// Text still held by the function stream is flushed before the library points Prolog's streams
// back at the standard ones. The library's answer is not checked.
void RestoreStandardStreams() {
    TPrologFunctionStream::Instance().Flush();
    TSwiFrame frame;
    const term_t args = PL_new_term_refs(3);
    if (PL_unify_stream(args, Sinput) && PL_unify_stream(args + 1, Soutput) && PL_unify_stream(args + 2, Serror))
        LSCallLibrary("vl_restore_streams", 3, args);
}

// Each key holds a reference to its name atom, taken by PL_new_atom in lsAddPred. The reference is
// released once here as the map is emptied.
void ForgetPredicates() {
    for (auto& entry : LSState().predicates) PL_unregister_atom(entry.first.first);
    LSState().predicates.clear();
}

// Asks the library whether name/arity is already a foreign predicate; an error from the library
// counts as no.
bool IsForeign(atom_t name, int arity) {
    TSwiFrame frame;
    const term_t args = PL_new_term_refs(2);
    return PL_put_atom(args, name) && PL_put_integer(args + 1, arity) &&
           LSCallLibrary("vl_foreign", 2, args) == lsTrue;
}

// Every predicate registered with lsAddPred runs through here, behind the foreign guard.
foreign_t Dispatch(term_t t0, int arity, control_t control) {
    // The host's objects live in the goals' thread; a thread that a program made must not touch them.
    if (!LSInGoalThread())
        return RaiseHostError(control, "host predicates answer only in the thread that runs the goals");
    TLSState& state = LSState();
    atom_t name = 0;
    size_t predArity = 0;
    module_t module = nullptr;
    if (!PL_predicate_info(PL_foreign_context_predicate(control), &name, &predArity, &module)) return FALSE;
    // Entries are keyed by name atom and arity, so p/1 and p/2 are separate.
    const auto found = state.predicates.find({name, predArity});
    // A predicate left from an engine that was closed behaves as if it were not defined.
    if (state.openId == 0 || found == state.predicates.end()) return FALSE;
    const TLSPredEntry entry = found->second;  // the callback may register predicates anew

    // Prolog output is flushed before and after the callback, so text written by Prolog and by the
    // host keeps its order.
    FlushPrologOutput();
    // A reset asked for earlier ends the program at its next host call, without running the
    // callback.
    if (state.abortPending) return LSRaiseAbort();

    bool succeeded = false;
    {
        // Each call opens a frame one level deeper, named like foo/2. When the callback returns or
        // throws, the guard closes records at that depth or deeper, pops the frame and restores
        // the depth.
        const int depth = state.depth + 1;
        state.frames.push_back(TLSPredFrame{
            t0, arity, QStringLiteral("%1/%2").arg(QString::fromLatin1(PL_atom_chars(name))).arg(predArity)});
        state.depth = depth;
        const auto leave = qScopeGuard([&] {
            LSCloseRecords(depth);
            state.frames.pop_back();
            --state.depth;
        });
        succeeded = entry.callback(entry.context);
    }
    FlushPrologOutput();
    // A wait that an interrupt cut short ends the program here, before its next goal runs.
    if (LSTakeInterrupt() || state.abortPending) return LSRaiseAbort();
    return succeeded ? TRUE : FALSE;
}

// Matches only error(syntax_error(_), _). A bare syntax_error term, like any other exception, is
// not a syntax error here.
bool IsSyntaxError(term_t exception) {
    static const functor_t error2 = PL_new_functor(PL_new_atom("error"), 2);
    static const functor_t syntax1 = PL_new_functor(PL_new_atom("syntax_error"), 1);
    if (!PL_is_functor(exception, error2)) return false;
    const term_t formal = PL_new_term_ref();
    return PL_get_arg(1, exception, formal) && PL_is_functor(formal, syntax1);
}

}  // namespace

// One state for the whole process; at most one engine id is open at a time.
TLSState& LSState() {
    static TLSState state;
    return state;
}

// Keeps the text for lsGetExceptMsg and passes the code through, so callers can write return
// LSError(...).
int LSError(int code, const QString& text) {
    LSState().lastError = text;
    return code;
}

// Returns 0 when eid is the open engine. It returns lsErrNotOpen both when no engine is open and
// when a different id is given.
int LSCheckOpen(TEngID eid) {
    const TLSState& state = LSState();
    if (state.openId == 0) return LSError(lsErrNotOpen, QStringLiteral("the logic server is not open"));
    if (eid != state.openId)
        return LSError(lsErrNotOpen, QStringLiteral("engine %1 is not the open logic server").arg(eid));
    return lsOK;
}

// The .at throws when the call's value lies beyond the counter array.
void LSCount(TLSCall call) { ++LSState().callCounts.at(static_cast<size_t>(call)); }

// Pops from the back. A negative depth closes every record; otherwise popping stops at the first
// shallower record. For example, records at depths 1, 2, 2 with depth 2 lose both 2s and keep the
// 1. Each query is closed before its frame is discarded.
void LSCloseRecords(int depth) {
    auto& records = LSState().records;
    while (!records.empty() && (depth < 0 || records.back().depth >= depth)) {
        const TLSCallRecord record = records.back();
        records.pop_back();
        if (record.query) PL_close_query(record.query);
        if (record.frame) PL_discard_foreign_frame(record.frame);
    }
}

// vl_exception_text words the exception. When it fails, raises or gives no text, the term is
// written quoted instead, and if even that fails, a fixed text is used.
QString LSExceptionText(term_t exception) {
    TSwiFrame frame;
    const term_t args = PL_new_term_refs(2);
    QString text;
    if (PL_put_term(args, exception)) {
        TSwiQuery query(PL_predicate("vl_exception_text", 2, "vllib"), args, UserModule());
        const int status = query.Next();
        if ((status == PL_S_TRUE || status == PL_S_LAST) && SwiText::Get(args + 1, CVT_STRING | CVT_ATOM, text))
            return text;
    }
    // The library could not word it: show the term itself.
    PL_clear_exception();
    if (!SwiText::Get(exception, CVT_WRITEQ, text)) {
        PL_clear_exception();
        text = QStringLiteral("unknown Prolog exception");
    }
    return text;
}

// The atom '$aborted' and any unwind(_) term both count as an abort.
bool LSIsAbortException(term_t exception) {
    static const atom_t aborted = PL_new_atom("$aborted");
    static const functor_t unwind1 = PL_new_functor(PL_new_atom("unwind"), 1);
    atom_t atom = 0;
    if (PL_get_atom(exception, &atom)) return atom == aborted;
    return PL_is_functor(exception, unwind1);
}

int LSExceptionResult(term_t exception) {
    const int code = IsSyntaxError(exception) ? lsErrSyntax : lsErrException;
    return LSError(code, LSExceptionText(exception));
}

// Runs name/arity from module vllib and keeps only the first solution. It returns lsTrue or
// lsFalse, or turns an exception into lsErrSyntax or lsErrException with its text kept in
// lastError.
int LSCallLibrary(const char* name, int arity, term_t args) {
    TSwiQuery query(PL_predicate(name, arity, "vllib"), args, UserModule());
    const int status = query.Next();
    if (status == PL_S_EXCEPTION) {
        TSwiRecord exception(query.Exception());
        query.Close();
        TSwiFrame frame;
        const term_t copy = PL_new_term_ref();
        if (!exception.Get(copy)) return LSError(lsErrException, QStringLiteral("unknown Prolog exception"));
        return LSExceptionResult(copy);
    }
    if (status == PL_S_FALSE) return lsFalse;
    query.Cut();
    return lsTrue;
}

// eid is zeroed first, so a failed call never hands back an earlier id. Starting Prolog,
// registering the engine's own predicates and loading the library each succeed at most once per
// process; later calls only reset state.
int lsInit(TEngID* eid, const QString& libraryFile) {
    LSCount(TLSCall::Init);
    TLSState& state = LSState();
    if (eid) *eid = 0;
    if (state.depth > 0)
        return LSError(lsErrBusy, QStringLiteral("the logic server cannot start while a goal is running"));
    if (state.openId != 0) return LSError(lsErrAlreadyOpen, QStringLiteral("another logic server engine is open"));

    const QString file = ResolveLibraryFile(libraryFile);
    if (!QFileInfo(file).isFile())
        return LSError(lsErrFileNotFound, QStringLiteral("library file %1 not found").arg(file));

    if (!state.prologStarted) {
        if (!StartProlog()) return LSError(lsErrInit, QStringLiteral("the Prolog system could not be started"));
        state.prologStarted = true;
    }
    if (!state.ownPredicates) {
        if (!RegisterSourceReaders() || !LSRegisterProgramEnds() || !LSRegisterKeepAlive())
            return LSError(lsErrInit, QStringLiteral("the engine's own foreign predicates cannot be registered"));
        state.ownPredicates = true;
    }
    // The engine's library is loaded once per process, from the file named first.
    if (!state.libraryLoaded) {
        // A failed load leaves libraryLoaded false, so the next lsInit tries again, possibly with
        // another file.
        if (const int rc = LoadFile(file); rc != lsOK) return rc;
        state.libraryLoaded = true;
        state.libraryFile = file;
    }

    // Every successful call from here starts a fresh engine. Open records, a pending abort, output
    // callbacks, stream redirection and earlier predicate callbacks are all dropped.
    LSCloseRecords(-1);
    LSClearAbort();
    TPrologFunctionStream::Instance().ClearCallbacks();
    RestoreStandardStreams();
    ForgetPredicates();
    {
        TSwiFrame frame;
        // vl_reset_user failing is reported as a library that did not load. An exception adds the
        // text that LSCallLibrary kept in lastError.
        const int rc = LSCallLibrary("vl_reset_user", 0, PL_new_term_refs(0));
        if (rc == lsFalse) return LSError(lsErrLoad, QStringLiteral("library file %1 did not load").arg(state.libraryFile));
        if (rc != lsTrue) return LSError(lsErrLoad, QStringLiteral("%1: %2").arg(state.libraryFile, state.lastError));
    }

    // Ids count up and skip 0, because 0 means no engine is open.
    if (++state.lastId == 0) ++state.lastId;
    state.openId = state.lastId;
    if (eid) *eid = state.openId;
    return lsOK;
}

int lsLoad(TEngID eid, const QString& fileName) {
    LSCount(TLSCall::Load);
    if (const int rc = LSCheckOpen(eid)) return rc;
    if (fileName.size() > kLSTextMax)
        return LSError(lsErrTextTooLong, QStringLiteral("file name longer than %1 characters").arg(kLSTextMax));
    if (!QFileInfo(fileName).isFile())
        return LSError(lsErrFileNotFound, QStringLiteral("file %1 not found").arg(fileName));
    // The file is loaded by absolute path. With if(not_loaded), a file already loaded from that
    // path is not loaded again.
    const int rc = LoadFile(QFileInfo(fileName).absoluteFilePath());
    FlushPrologOutput();
    return rc;
}

int lsAddPred(TEngID eid, const QString& name, int arity, TLSPredicate callback, TEngID context) {
    LSCount(TLSCall::AddPred);
    if (const int rc = LSCheckOpen(eid)) return rc;
    // The name must be 1 to 1000 characters and the arity 0 to 1024, and a callback must be given.
    if (name.isEmpty() || name.size() > 1000 || arity < 0 || arity > 1024 || !callback)
        return LSError(lsErrBadName, QStringLiteral("invalid foreign predicate %1/%2").arg(name).arg(arity));
    for (const QChar ch : name) {
        if (ch.unicode() > 0xFF)
            return LSError(lsErrBadName, QStringLiteral("foreign predicate name %1 is not Latin-1").arg(name));
    }
    // Every character was checked to be at most 0xFF above, so toLatin1 loses nothing before the
    // bytes go to PL_new_atom.
    const QByteArray latin = name.toLatin1();
    TLSState& state = LSState();
    const atom_t atom = PL_new_atom(latin.constData());
    const auto key = std::make_pair(atom, static_cast<size_t>(arity));
    const auto found = state.predicates.find(key);
    // Registering the same name and arity again only replaces the callback and context, and the
    // new atom reference is released.
    if (found != state.predicates.end()) {
        PL_unregister_atom(atom);  // the map already holds a reference
        found->second = TLSPredEntry{std::move(callback), context};
        return lsOK;
    }
    // A name registered by an earlier engine stays registered with the Prolog system (see
    // vl_reset_user) and only needs its callback again.
    if (!IsForeign(atom, arity) && !RegisterGuardedForeign<Dispatch>("user", latin.constData(), arity)) {
        PL_unregister_atom(atom);
        return LSError(lsErrBadName, QStringLiteral("foreign predicate %1/%2 cannot be registered").arg(name).arg(arity));
    }
    // The new entry keeps the reference taken by PL_new_atom; ForgetPredicates releases it.
    state.predicates.emplace(key, TLSPredEntry{std::move(callback), context});
    return lsOK;
}

int lsSetOutput(TEngID eid, TLSCharOutput charOutput, TLSStringOutput stringOutput) {
    LSCount(TLSCall::SetOutput);
    if (const int rc = LSCheckOpen(eid)) return rc;
    TPrologFunctionStream::Instance().SetCallbacks(std::move(charOutput), std::move(stringOutput));
    return lsOK;
}

int lsSetStream(TEngID eid, int stream, int handle) {
    LSCount(TLSCall::SetStream);
    if (const int rc = LSCheckOpen(eid)) return rc;
    // which is the Prolog stream alias passed to vl_set_stream. input marks the two input aliases,
    // which accept only standard input.
    const char* which = nullptr;
    bool input = false;
    switch (stream) {
    case lsCurIn: which = "current_input"; input = true; break;
    case lsCurOut: which = "current_output"; break;
    case lsCurErr: which = "user_error"; break;  // Prolog has no separate current error stream
    case lsUserIn: which = "user_input"; input = true; break;
    case lsUserOut: which = "user_output"; break;
    case lsUserErr: which = "user_error"; break;
    default: return LSError(lsErrBadStream, QStringLiteral("unknown stream number %1").arg(stream));
    }
    IOSTREAM* target = StreamForHandle(handle, input);
    if (!target)
        return LSError(lsErrBadStream, QStringLiteral("stream handle %1 cannot serve stream %2").arg(handle).arg(stream));
    FlushPrologOutput();
    TSwiFrame frame;
    const term_t args = PL_new_term_refs(2);
    if (!PL_put_atom_chars(args, which) || !PL_unify_stream(args + 1, target))
        return LSError(lsErrBadStream, QStringLiteral("stream handle %1 is not available").arg(handle));
    const int rc = LSCallLibrary("vl_set_stream", 2, args);
    if (rc == lsTrue) return lsOK;
    // A library that refuses the redirection gives lsErrBadStream. An exception comes back with
    // LSCallLibrary's own code.
    if (rc == lsFalse) return LSError(lsErrBadStream, QStringLiteral("stream %1 cannot be redirected").arg(stream));
    return rc;
}

// Unlike the other entry points, this does not count its call. The version is taken as text from
// vl_version's only argument.
int lsGetVersion(TEngID eid, QString& text) {
    if (const int rc = LSCheckOpen(eid)) return rc;
    TSwiFrame frame;
    const term_t args = PL_new_term_refs(1);
    const int rc = LSCallLibrary("vl_version", 1, args);
    if (rc == lsFalse) return LSError(lsErrException, QStringLiteral("the version is not known"));
    if (rc != lsTrue) return rc;
    if (!SwiText::Get(args, CVT_STRING | CVT_ATOM, text))
        return LSError(lsErrConversion, QStringLiteral("the version is not text"));
    return lsOK;
}

int lsReset(TEngID eid) {
    LSCount(TLSCall::Reset);
    TLSState& state = LSState();
    // An engine that is not open runs nothing: there is nothing to reset.
    if (state.openId == 0 || eid != state.openId) return lsOK;
    if (state.depth > 0) {
        // Called from inside a running goal: unwind it when control returns to Prolog.
        state.abortPending = true;
        return lsOK;
    }
    // Outside a goal, the reset takes effect at once: open records are closed and any pending
    // abort is cleared.
    LSCloseRecords(-1);
    LSClearAbort();
    return lsOK;
}

// Refused while a goal runs. Otherwise it undoes what lsInit set for this engine and marks none
// open. Prolog stays started and the library loaded for a later lsInit.
int lsClose(TEngID eid) {
    LSCount(TLSCall::Close);
    if (const int rc = LSCheckOpen(eid)) return rc;
    TLSState& state = LSState();
    if (state.depth > 0)
        return LSError(lsErrBusy, QStringLiteral("the logic server cannot close while a goal is running"));
    LSCloseRecords(-1);
    LSClearAbort();
    RestoreStandardStreams();
    TPrologFunctionStream::Instance().ClearCallbacks();
    ForgetPredicates();
    state.openId = 0;
    return lsOK;
}

// The engine id is ignored. It returns the last error text of any call, cut to maxLength
// characters; a maxLength of 0 or less gives empty text.
int lsGetExceptMsg(TEngID, QString& text, int maxLength) {
    text = LSState().lastError.left(qMax(0, maxLength));
    return lsOK;
}

// True only for the open engine, and only while a reset is pending or an interrupt has been
// requested.
bool lsIsAborting(TEngID eid) {
    const TLSState& state = LSState();
    return state.openId != 0 && eid == state.openId && (state.abortPending || LSInterruptRequested());
}

// The .at throws for a call value beyond the counter array, as in LSCount.
int lsCallCount(TLSCall call) { return LSState().callCounts.at(static_cast<size_t>(call)); }
