#pragma once

// Shared fixture of the logic layer tests: an engine opened on the Prolog library of the
// application folder, closed after each test.

#include "logic/GraphTerms.h"
#include "logic/LSEngine.h"
#include "logic/LSLibrary.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <vector>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine.Init(QString()); }
    void TearDown() override { engine.Close(); }

    bool Exec(const QString& goal) {
        TTerm term = 0;
        return engine.ExecStr(term, goal);
    }
    bool Call(const QString& goal) {
        TTerm term = 0;
        return engine.CallStr(term, goal);
    }
    // nest(Goal): runs Goal (a text) as a new goal from inside a foreign predicate, as a host
    // predicate that pumps user interface events does; fails when that goal fails. Each nested
    // goal's result is appended to nestedResults.
    void AddNestPredicate() {
        engine.AddPred(QStringLiteral("nest"), 1, [this](TEngID eid) {
            QString goal;
            if (lsGetParm(eid, 1, cASTR, goal) != lsOK) return false;
            TTerm term = 0;
            const bool found = engine.ExecStr(term, goal);
            nestedResults.push_back(found);
            return found;
        });
    }
    // The message of the ELogicServer that the action raises, or "" when it raises none.
    template <typename Action>
    static QString ErrorOf(Action action) {
        try {
            action();
        } catch (const ELogicServer& e) {
            return e.Message();
        }
        return QString();
    }

    TLSEngine engine;
    std::vector<bool> nestedResults;
};

// An engine and graph terms whose semantic texts it checks, as the logic server interface's are.
class GraphTermsTest : public EngineTest {
protected:
    TGraphTerms terms{[this](const QString& text) { return engine.IsArgument(text); }};
};
