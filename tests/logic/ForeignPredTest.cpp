/*
 * Covers foreign predicates: the host registers a callback with AddPred under a name and arity,
 * and Prolog goals call it. Inside the callback, parameters are read by 1-based position with a
 * conversion code through lsGetParm or the engine's GetParm members, bound with lsUnifyParm, and
 * lists are walked with lsPopList. Wrong reads and anything a callback throws come back to the
 * host as errors prefixed with the function name and an error code. Inside Prolog they appear as
 * error(host_error(Message), context(Name/Arity, _)). Parameters exist only while a callback runs.
 */
#include "LogicTestSupport.h"

#include "logic/LSLibrary.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using ForeignPreds = EngineTest;

TEST_F(ForeignPreds, CallbackGetsTheEngineIdentifierAsContext) {
    std::vector<TEngID> contexts;
    // The context passed to a callback is the engine's identifier, which the callback hands to the
    // ls functions.
    engine.AddPred(QStringLiteral("ping"), 0, [&](TEngID context) {
        contexts.push_back(context);
        return true;
    });
    // A callback returning false makes the goal fail.
    engine.AddPred(QStringLiteral("never"), 1, [](TEngID) { return false; });
    EXPECT_TRUE(Exec(QStringLiteral("ping, ping")));
    EXPECT_FALSE(Exec(QStringLiteral("never(1)")));
    ASSERT_EQ(contexts.size(), 2u);
    EXPECT_EQ(contexts[0], engine.EngineID());
    EXPECT_EQ(contexts[1], engine.EngineID());
}

TEST_F(ForeignPreds, ParametersAreReadByPositionAndConversionCode) {
    // The callback stores what it read in got, so the checks on values run after Exec has
    // returned.
    struct Read {
        QString text, atom, fromCodes, fromNumber;
        qint32 integer = 0, handle = 0, fromParmInt = 0;
        double real = 0, realFromInteger = 0;
        TTerm term = 0;
    } got;
    engine.AddPred(QStringLiteral("take"), 9, [&](TEngID eid) {
        // cASTR accepts a string here, a code list at position 3 and a number at position 4, which
        // comes back as the text "42".
        EXPECT_EQ(lsGetParm(eid, 1, cASTR, got.text), lsOK);
        EXPECT_EQ(lsGetParm(eid, 2, cAATOM, got.atom), lsOK);
        EXPECT_EQ(lsGetParm(eid, 3, cASTR, got.fromCodes), lsOK);
        EXPECT_EQ(lsGetParm(eid, 4, cASTR, got.fromNumber), lsOK);
        EXPECT_EQ(lsGetParm(eid, 5, cINT, got.integer), lsOK);
        // cLONG fills a qint32 here.
        EXPECT_EQ(lsGetParm(eid, 6, cLONG, got.handle), lsOK);
        EXPECT_EQ(lsGetParm(eid, 7, cDOUBLE, got.real), lsOK);
        // The integer 3 read with cDOUBLE gives 3.0.
        EXPECT_EQ(lsGetParm(eid, 8, cDOUBLE, got.realFromInteger), lsOK);
        EXPECT_EQ(lsGetParm(eid, 9, cTERM, got.term), lsOK);
        // The member GetParmInt reads the same parameter 5 as the cINT read above.
        got.fromParmInt = engine.GetParmInt(5);
        // TermToStr prints the term without the spaces of the goal text.
        EXPECT_EQ(engine.TermToStr(got.term), QStringLiteral("f(x,[1,2])"));
        return true;
    });
    ASSERT_TRUE(Exec(QStringLiteral(
        "take(`Насос 1`, pump, \"abc\", 42, -7, 4294967295, 2.5, 3, f(x, [1, 2]))")));
    EXPECT_EQ(got.text, QStringLiteral("Насос 1"));
    EXPECT_EQ(got.atom, QStringLiteral("pump"));
    EXPECT_EQ(got.fromCodes, QStringLiteral("abc"));
    EXPECT_EQ(got.fromNumber, QStringLiteral("42"));
    EXPECT_EQ(got.integer, -7);
    EXPECT_EQ(got.handle, -1);  // an unsigned 32-bit handle comes back with the same bits
    EXPECT_EQ(got.fromParmInt, -7);
    EXPECT_DOUBLE_EQ(got.real, 2.5);
    EXPECT_DOUBLE_EQ(got.realFromInteger, 3.0);
}

TEST_F(ForeignPreds, ParameterTypes) {
    std::vector<int> types;
    engine.AddPred(QStringLiteral("types"), 10, [&](TEngID) {
        // The loop asks for 11 positions while the arity is 10, so the last type is pERR instead
        // of an error. The 20-digit integer is above the 64-bit range and reads as pREAL, and []
        // counts as pLIST.
        for (int i = 1; i <= 11; ++i) types.push_back(engine.GetParmType(i));
        return true;
    });
    ASSERT_TRUE(Exec(QStringLiteral("types(atom, 1, `s`, 1.5, f(x), [a], [], _, 99999999999999999999, user_error)")));
    EXPECT_EQ(types, (std::vector<int>{pATOM, pINT, pSTR, pFLOAT, pSTRUCT, pLIST, pLIST, pVAR, pREAL, pATOM, pERR}));
    // Outside of a foreign predicate there are no parameters, and GetParmType never raises.
    EXPECT_EQ(engine.GetParmType(1), pERR);
}

TEST_F(ForeignPreds, WrongReadsRaiseWithTheFunctionName) {
    QStringList errors;
    engine.AddPred(QStringLiteral("bad"), 2, [&](TEngID) {
        // The six reads, against bad(abcd, f(x)), are: an atom as an integer; position 3 past
        // arity 2; a compound as text; text into a qint32; the unknown code 5; and abcd into a
        // destination bounded by 3. Each error is collected in order.
        for (auto read : std::vector<std::function<void()>>{
                 [&] { engine.GetParmInt(1); },
                 [&] { engine.GetParmInt(3); },
                 [&] {
                     QString text;
                     engine.GetParm(2, cASTR, text);
                 },
                 [&] {
                     qint32 value = 0;
                     engine.GetParm(1, cASTR, value);
                 },
                 [&] {
                     QString text;
                     engine.GetParm(1, 5, text);
                 },
                 [&] {
                     QString text;
                     engine.GetParm(1, cASTR, TLSParmDest(text, 3));
                 }}) {
            errors << ErrorOf(read);
        }
        return true;
    });
    ASSERT_TRUE(Exec(QStringLiteral("bad(abcd, f(x))")));
    ASSERT_EQ(errors.size(), 6);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("lsGetParm: %1 ").arg(lsErrConversion))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("parameter 1 of bad/2")));
    EXPECT_TRUE(errors[1].startsWith(QStringLiteral("lsGetParm: %1 ").arg(lsErrBadIndex))) << errors[1].toStdString();
    EXPECT_TRUE(errors[2].startsWith(QStringLiteral("lsGetParm: %1 ").arg(lsErrConversion)));
    EXPECT_TRUE(errors[3].startsWith(QStringLiteral("lsGetParm: %1 ").arg(lsErrConversion)));
    EXPECT_TRUE(errors[4].startsWith(QStringLiteral("lsGetParm: %1 unknown conversion code 5").arg(lsErrConversion)));
    // The bound of 3 is shorter than the four letters of abcd, so the read is refused as too long
    // instead of being cut.
    EXPECT_TRUE(errors[5].startsWith(QStringLiteral("lsGetParm: %1 ").arg(lsErrTextTooLong))) << errors[5].toStdString();
    // Once the callback has returned, GetParmType answers pERR, while GetParmInt raises with
    // lsErrNoPredicate.
    EXPECT_EQ(engine.GetParmType(1), pERR);
    EXPECT_TRUE(ErrorOf([&] { engine.GetParmInt(1); })
                    .startsWith(QStringLiteral("lsGetParm: %1 ").arg(lsErrNoPredicate)));
}

TEST_F(ForeignPreds, ParametersAreUnifiedWithHostValues) {
    std::vector<int> results;
    engine.AddPred(QStringLiteral("give"), 5, [&](TEngID eid) {
        // lsUnifyParm returns lsTrue or lsFalse instead of raising. The callback returns true
        // whatever the results, so the goal goes on to check the bindings of S, I, R and A.
        results.push_back(lsUnifyParm(eid, 1, cASTR, QStringLiteral("Текст")));
        results.push_back(lsUnifyParm(eid, 2, cINT, 12));
        results.push_back(lsUnifyParm(eid, 3, cDOUBLE, 0.25));
        results.push_back(lsUnifyParm(eid, 4, cAATOM, QStringLiteral("done")));
        results.push_back(lsUnifyParm(eid, 5, cINT, 1));  // already bound to 2: not unifiable
        return true;
    });
    ASSERT_TRUE(Exec(QStringLiteral(
        "give(S, I, R, A, 2), string(S), S == `Текст`, I == 12, R =:= 0.25, A == done")));
    EXPECT_EQ(results, (std::vector<int>{lsTrue, lsTrue, lsTrue, lsTrue, lsFalse}));
}

TEST_F(ForeignPreds, ListElementsArePoppedAndUnified) {
    qint32 graph = 0, object = 0;
    QString property;
    int headType = pERR;
    int unified = -1;
    int popEmpty = -1;
    engine.AddPred(QStringLiteral("host_get"), 2, [&](TEngID eid) {
        // Each lsPopList converts the head into its target and moves list to the tail. After three
        // pops list is [V].
        if (lsGetParmType(eid, 2) != pLIST) return false;
        TTerm list = 0;
        if (lsGetParm(eid, 2, cTERM, list) != lsOK) return false;
        if (lsPopList(eid, &list, cINT, graph) != lsOK) return false;
        if (lsPopList(eid, &list, cINT, object) != lsOK) return false;
        if (lsPopList(eid, &list, cASTR, property) != lsOK) return false;
        headType = lsGetArgType(eid, list, 1);  // the cell that holds the value
        // Argument 1 of the list cell is its head, so this binds V to the string `clRed` before
        // the head is popped.
        unified = lsUnifyArg(eid, &list, 1, cASTR, QStringLiteral("clRed"));
        TTerm value = 0;
        if (lsPopList(eid, &list, cTERM, value) != lsOK) return false;
        TTerm none = 0;
        // Popping the now empty list returns lsErrEmptyList instead of raising.
        popEmpty = lsPopList(eid, &list, cTERM, none);
        return true;
    });
    ASSERT_TRUE(Exec(QStringLiteral("host_get(2, [7, 12, `Color`, V]), V == `clRed`")));
    EXPECT_EQ(graph, 7);
    EXPECT_EQ(object, 12);
    EXPECT_EQ(property, QStringLiteral("Color"));
    EXPECT_EQ(headType, pVAR);
    EXPECT_EQ(unified, lsTrue);
    EXPECT_EQ(popEmpty, lsErrEmptyList);
}

TEST_F(ForeignPreds, ACallbackExceptionBecomesAnErrorOfTheGoal) {
    // The callback's exception becomes an lsErrException error for the host, carrying the message.
    engine.AddPred(QStringLiteral("explode"), 0, [](TEngID) -> bool { throw EPropertyError("no such property"); });
    const QString error = ErrorOf([&] { Exec(QStringLiteral("explode")); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("lsExecStr: %1 ").arg(lsErrException))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("no such property"))) << error.toStdString();
    // User code can catch it like any Prolog error.
    EXPECT_TRUE(Exec(QStringLiteral("catch(explode, error(host_error(M), _), true), M == `no such property`")));
}

// A callback object whose copy fails once armed: the engine copies the callback before it runs.
struct TCopyFails {
    // The flag is shared among copies, so setting it after AddPred lets the copy made at
    // registration succeed and makes every later copy throw.
    std::shared_ptr<bool> armed = std::make_shared<bool>(false);
    TCopyFails() = default;
    TCopyFails(const TCopyFails& other) : armed(other.armed) {
        if (*armed) throw EPropertyError(QStringLiteral("the callback cannot be copied"));
    }
    bool operator()(TEngID) const { return true; }
};

TEST_F(ForeignPreds, NothingACallbackThrowsCrossesIntoProlog) {
    // A thrown value that is not an exception class is reported as "unknown error".
    engine.AddPred(QStringLiteral("throws_int"), 0, [](TEngID) -> bool { throw 42; });
    engine.AddPred(QStringLiteral("throws_std"), 0, [](TEngID) -> bool { throw std::runtime_error("std failure"); });
    TCopyFails copyFails;
    engine.AddPred(QStringLiteral("copy_fails"), 0, copyFails);
    *copyFails.armed = true;
    const struct {
        const char* goal;
        const char* message;
    } cases[] = {
        {"throws_int", "unknown error"},
        {"throws_std", "std failure"},
        {"copy_fails", "the callback cannot be copied"},
    };
    for (const auto& c : cases) {
        const QString error = ErrorOf([&] { Exec(QString::fromLatin1(c.goal)); });
        EXPECT_TRUE(error.startsWith(QStringLiteral("lsExecStr: %1 ").arg(lsErrException))) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.message))) << error.toStdString();
        // The Prolog error carries the predicate indicator, such as throws_int/0, in its context.
        EXPECT_TRUE(Exec(QStringLiteral("catch(%1, error(host_error(_), context(%1/0, _)), true)")
                             .arg(QString::fromLatin1(c.goal))));
    }
    EXPECT_TRUE(Exec(QStringLiteral("true")));
}

TEST_F(ForeignPreds, RegisteringAgainReplacesTheCallbackAndSystemNamesCanBeUsed) {
    int first = 0, second = 0, slept = 0;
    engine.AddPred(QStringLiteral("twice"), 0, [&](TEngID) { return ++first > 0; });
    // A second registration under the same name and arity replaces the first, so first is never
    // incremented.
    engine.AddPred(QStringLiteral("twice"), 0, [&](TEngID) { return ++second > 0; });
    EXPECT_TRUE(Exec(QStringLiteral("twice")));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // sleep/1 is also a Prolog system predicate; the host's definition wins in user code.
    engine.AddPred(QStringLiteral("sleep"), 1, [&](TEngID) { return ++slept > 0; });
    // With the host's callback in place, sleep(100000) returns at once after counting one call.
    EXPECT_TRUE(Exec(QStringLiteral("sleep(100000)")));
    EXPECT_EQ(slept, 1);
}

TEST_F(ForeignPreds, ANameUsedBeforeRegistrationBecomesForeign) {
    EXPECT_FALSE(Exec(QStringLiteral("late_pred(1)")));  // undefined: fails
    int calls = 0;
    // Registering after a failed call still turns the name into the foreign predicate.
    engine.AddPred(QStringLiteral("late_pred"), 1, [&](TEngID) { return ++calls > 0; });
    EXPECT_TRUE(Exec(QStringLiteral("late_pred(1)")));
    EXPECT_EQ(calls, 1);
}

TEST_F(ForeignPreds, PredicatesOfAClosedEngineFailInTheNextOne) {
    int calls = 0;
    engine.AddPred(QStringLiteral("from_before"), 0, [&](TEngID) { return ++calls > 0; });
    EXPECT_TRUE(Exec(QStringLiteral("from_before")));
    // Closing and reinitialising the engine drops its registrations. The old name fails and calls
    // stays at 1 until it is registered again.
    engine.Close();
    engine.Init(QString());
    EXPECT_FALSE(Exec(QStringLiteral("from_before")));
    EXPECT_EQ(calls, 1);
    engine.AddPred(QStringLiteral("from_before"), 0, [&](TEngID) { return ++calls > 0; });
    EXPECT_TRUE(Exec(QStringLiteral("from_before")));
    EXPECT_EQ(calls, 2);
}

TEST_F(ForeignPreds, InvalidRegistrationsRaise) {
    // An empty name, a negative arity and a null callback are all refused with lsErrBadName.
    EXPECT_TRUE(ErrorOf([&] { engine.AddPred(QString(), 1, [](TEngID) { return true; }); })
                    .startsWith(QStringLiteral("lsAddPred: %1 ").arg(lsErrBadName)));
    EXPECT_TRUE(ErrorOf([&] { engine.AddPred(QStringLiteral("p"), -1, [](TEngID) { return true; }); })
                    .startsWith(QStringLiteral("lsAddPred: %1 ").arg(lsErrBadName)));
    EXPECT_TRUE(ErrorOf([&] { engine.AddPred(QStringLiteral("p"), 1, nullptr); })
                    .startsWith(QStringLiteral("lsAddPred: %1 ").arg(lsErrBadName)));
}

}  // namespace
