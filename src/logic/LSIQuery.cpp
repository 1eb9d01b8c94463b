// The query runner and the goals that keep the engine's database: clearing and consulting.

#include "logic/CustomLSI.h"

#include "logic/GraphTerms.h"
#include "logic/LSIConsole.h"

#include "kernel/Exceptions.h"

#include <QScopeGuard>

int TkvCustomLSI::Query(const QString& text, bool exec) {
    // Goals nest while a host predicate lets events run; "busy" only makes that visible.
    if (queryDepth_ > 0) WriteLine(QStringLiteral("busy"), kLSIOrange);
    ++queryDepth_;
    const auto leave = qScopeGuard([this] { --queryDepth_; });
    if (console_) console_->ArmFirstOutput();
    int solutions = 0;
    try {
        RunGoal(text, exec, solutions);
    } catch (const std::exception& e) {
        WriteLine(ErrorText(e), kLSIOrange);
    }
    if (console_ && !console_->HasHistoryItem(text)) console_->InsertHistoryItem(text);
    return solutions;
}

void TkvCustomLSI::RunGoal(const QString& text, bool exec, int& solutions) {
    const QString echo = QStringLiteral("?- ") + text;
    TTerm term = 0;
    bool found = false;
    try {
        found = exec ? engine_->ExecStr(term, text) : engine_->CallStr(term, text);
    } catch (...) {
        WriteLine(echo, kLSILime);  // the echo follows whatever the goal printed, error or not
        throw;
    }
    WriteLine(echo, kLSILime);
    if (!found) {
        WriteLine(QStringLiteral("no"), kLSIYellow);
        DoCommand(text);
        return;
    }
    solutions = 1;
    while (!exec && found) {
        QString solution;
        try {
            solution = engine_->TermToStr(term);
        } catch (...) {
            engine_->ClearCall();  // the call would otherwise stay open under later goals
            throw;
        }
        if (solution != text) WriteLine(solution, kLSILime);
        found = engine_->Redo();
        if (found) ++solutions;
    }
    WriteLine(QStringLiteral("yes"), kLSIYellow);
}

int TkvCustomLSI::ClearDatabase() {
    Query(QStringLiteral("abolish(graphID/1)"), false);
    Query(QStringLiteral("abolish(e/1)"), false);
    Query(QStringLiteral("clause(H,_),retract(H)"), false);
    // One rule predicate goes per run.
    int solutions = 0;
    do {
        solutions = Query(QStringLiteral("clause(H,_),!,abolish(H)"), false);
    } while (solutions > 0);
    return solutions;
}

void TkvCustomLSI::Consult(const QString& fileName) {
    Query(QStringLiteral("consult_facts(%1)").arg(BackquotedText(fileName)), true);
}

void TkvCustomLSI::Reconsult(const QString& fileName) {
    Query(QStringLiteral("reconsult(%1)").arg(BackquotedText(fileName)), true);
}
