/*
 * Binds the logic server interface to a TLSEngine that it owns and hands to the base class as
 * engine_. Init registers the host predicates, loads the library and routes all four Prolog output
 * streams to the console. ReadObjectFacts looks up a graph object's e(re(...)) fact and copies its
 * fields.
 */
#include "logic/AmziLSI.h"

#include "logic/HostPredicates.h"
#include "logic/LSEngine.h"
#include "logic/LSIConsole.h"
#include "logic/LSLibrary.h"

namespace {

// Reads argument `index` of the term as a term, raising as the engine's guarded calls do.
TTerm ArgumentOf(TEngID eid, TTerm term, int index) {
    TTerm argument = 0;
    const int code = lsGetArg(eid, term, index, cTERM, argument);
    // Any code other than lsOK raises ELogicServer with the message "lsGetArg: CODE TEXT", where
    // TEXT is the engine's exception message.
    if (code != lsOK) {
        QString text;
        lsGetExceptMsg(eid, text);
        throw ELogicServer(QStringLiteral("lsGetArg: %1 %2").arg(code).arg(text));
    }
    return argument;
}

}  // namespace

// The base class runs every goal through engine_, so it must point at the owned engine before any
// query.
TkvAmziLSI::TkvAmziLSI() : lsEngine_(std::make_unique<TLSEngine>()) { engine_ = lsEngine_.get(); }

TkvAmziLSI::~TkvAmziLSI() = default;

void TkvAmziLSI::Init(const QString& libraryFile) {
    RegisterHostPredicates(*this, *lsEngine_);
    lsEngine_->Load(libraryFile);
    lsEngine_->SetOutput(
        [this](QChar ch) {
            // Without a console, what Prolog writes is dropped.
            if (Console()) Console()->WriteOutputChar(ch);
        },
        [this](const QString& text) {
            if (Console()) Console()->WriteOutput(text);
        });
    // All four streams go to the function stream, so the two callbacks above receive everything
    // Prolog writes.
    for (const int stream : {lsCurOut, lsCurErr, lsUserOut, lsUserErr}) lsEngine_->SetStream(stream, lsFunctionStream);
}

bool TkvAmziLSI::ReadObjectFacts(qint32 id, TGEObjectFacts& facts) {
    TTerm found = 0;
    // For id 7 the goal is "e(re(7, _, _, _, _))": argument 1 of the answer is the re term, and
    // its arguments 1 to 4 give the id, caption, type and value.
    if (!lsEngine_->CallStr(found, QStringLiteral("e(re(%1, _, _, _, _))").arg(id))) return false;
    try {
        const TEngID eid = lsEngine_->EngineID();
        const TTerm re = ArgumentOf(eid, found, 1);
        facts.Id = lsEngine_->GetArgInt(re, 1);
        facts.Caption = lsEngine_->TermToStr(ArgumentOf(eid, re, 2));
        facts.AType = lsEngine_->TermToStr(ArgumentOf(eid, re, 3));
        facts.AValue = lsEngine_->TermToStr(ArgumentOf(eid, re, 4));
    } catch (...) {
        // The call is cleared on both paths; otherwise it would stay open under later goals.
        lsEngine_->ClearCall();
        throw;
    }
    lsEngine_->ClearCall();
    return true;
}

bool TkvAmziLSI::IsArgument(const QString& text) { return lsEngine_->IsArgument(text); }
