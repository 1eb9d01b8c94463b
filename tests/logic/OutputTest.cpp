/*
 * Checks how program output reaches the host. SetUp installs a character callback and a string
 * callback and points the current and user output and error streams at them. Each arrival is
 * recorded with a tag naming the callback that got it. The tests expect output in program order,
 * also around foreign predicates. With only one callback set, it receives everything. An exception
 * thrown by a callback becomes an lsErrOutput error once the goal ends.
 */
#include "LogicTestSupport.h"

#include "logic/LSLibrary.h"

namespace {

// What reached the callbacks, in order: "c:" for the character callback, "s:" for the string one.
class Output : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine.SetOutput([this](QChar ch) { events << QStringLiteral("c:") + ch; },
                         [this](const QString& text) { events << QStringLiteral("s:") + text; });
        // Each of the four streams must be pointed at the function stream before its output
        // reaches the callbacks.
        for (int stream : {lsCurOut, lsCurErr, lsUserOut, lsUserErr}) engine.SetStream(stream, lsFunctionStream);
    }

    QString Text() const {
        QString all;
        // mid(2) drops the two-character tag.
        for (const QString& e : events) all += e.mid(2);
        return all;
    }

    QStringList events;
};

TEST_F(Output, WrittenTextReachesBothCallbacksInOrder) {
    ASSERT_TRUE(Exec(QStringLiteral("write(hello), nl, put_char(x)")));
    // The text up to and including the newline arrives as one string, and the lone put_char
    // arrives as one character.
    EXPECT_EQ(events, QStringList({"s:hello\n", "c:x"}));
}

TEST_F(Output, UserOutputAndUserErrorShareTheCallbacks) {
    ASSERT_TRUE(Exec(QStringLiteral(
        "write(user_output, a), write(user_error, b), format(\"~w~n\", [c]), format(user_error, \"d~n\", [])")));
    EXPECT_EQ(Text(), QStringLiteral("abc\nd\n"));
}

TEST_F(Output, OutputBeforeAForeignPredicateComesFirst) {
    engine.AddPred(QStringLiteral("host_says"), 0, [this](TEngID) {
        events << QStringLiteral("h:[host]");
        return true;
    });
    ASSERT_TRUE(Exec(QStringLiteral("write(before), host_says, write(after)")));
    // Pending output is delivered before the host predicate runs.
    EXPECT_EQ(events, QStringList({"s:before", "h:[host]", "s:after"}));
}

TEST_F(Output, CyrillicTextArrivesWhole) {
    ASSERT_TRUE(Exec(QStringLiteral("write(`Привет, мир`), nl")));
    EXPECT_EQ(Text(), QStringLiteral("Привет, мир\n"));
}

TEST_F(Output, ErrorMessagesOfPrologReachTheCallbacks) {
    ASSERT_TRUE(Exec(QStringLiteral("print_message(error, format(\"boom ~w\", [1]))")));
    EXPECT_TRUE(Text().contains(QStringLiteral("boom 1"))) << Text().toStdString();
}

TEST_F(Output, OnlyOneCallbackGetsEverything) {
    QString strings;
    engine.SetOutput(nullptr, [&](const QString& text) { strings += text; });
    ASSERT_TRUE(Exec(QStringLiteral("put_char(a), flush_output, put_char(b)")));
    // With no character callback, characters reach the string callback too.
    EXPECT_EQ(strings, QStringLiteral("ab"));
    QString chars;
    engine.SetOutput([&](QChar ch) { chars += ch; }, nullptr);
    ASSERT_TRUE(Exec(QStringLiteral("write(xyz)")));
    // With no string callback, written text arrives character by character.
    EXPECT_EQ(chars, QStringLiteral("xyz"));
}

TEST_F(Output, OutputOfAFailingOrRaisingGoalIsDelivered) {
    EXPECT_FALSE(Exec(QStringLiteral("write(tried), fail")));
    EXPECT_EQ(Text(), QStringLiteral("tried"));
    ErrorOf([&] { Exec(QStringLiteral("write(then), throw(oops)")); });
    // Output written before a failure or an exception still arrives.
    EXPECT_EQ(Text(), QStringLiteral("triedthen"));
}

TEST_F(Output, ClosingTheEngineDetachesTheCallbacks) {
    engine.Close();
    engine.Init(QString());
    // Prolog's user output and user error are the process's standard streams again.
    EXPECT_TRUE(Exec(QStringLiteral("stream_property(S, alias(user_output)), stream_property(S, file_no(1))")));
    EXPECT_TRUE(Exec(QStringLiteral("stream_property(S, alias(user_error)), stream_property(S, file_no(2))")));
    EXPECT_TRUE(Exec(QStringLiteral("current_output(S), stream_property(S, file_no(1))")));
    // Nothing from the new engine reached the old callbacks.
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(Output, UnknownStreamsAndHandlesRaise) {
    // Stream 9, user input as a function stream and handle 7 are each refused with lsErrBadStream.
    EXPECT_TRUE(ErrorOf([&] { engine.SetStream(9, lsFunctionStream); })
                    .startsWith(QStringLiteral("lsSetStream: %1 ").arg(lsErrBadStream)));
    EXPECT_TRUE(ErrorOf([&] { engine.SetStream(lsUserIn, lsFunctionStream); })
                    .startsWith(QStringLiteral("lsSetStream: %1 ").arg(lsErrBadStream)));
    EXPECT_TRUE(ErrorOf([&] { engine.SetStream(lsUserOut, 7); })
                    .startsWith(QStringLiteral("lsSetStream: %1 ").arg(lsErrBadStream)));
    engine.SetStream(lsUserIn, lsStdIn);
}

TEST_F(Output, ACallbackErrorIsReportedWhenTheStepEnds) {
    engine.SetOutput(nullptr, [](const QString& text) {
        if (text.contains(QStringLiteral("bad"))) throw EPropertyError(QStringLiteral("the console is gone"));
    });
    const QString error = ErrorOf([&] { Exec(QStringLiteral("write(bad), nl, assertz(went_on)")); });
    // The callback's exception is held until the goal ends, then raised as lsErrOutput with the
    // callback's message appended.
    EXPECT_EQ(error, QStringLiteral("lsExecStr: %1 the console could not take the program's output: the console is gone")
                         .arg(lsErrOutput));
    EXPECT_TRUE(Exec(QStringLiteral("retract(went_on)")));  // the goal itself ran to its end
    // The error is raised once, so later output goes through normally.
    EXPECT_TRUE(Exec(QStringLiteral("write(good), nl")));    // reported once
}

}  // namespace
