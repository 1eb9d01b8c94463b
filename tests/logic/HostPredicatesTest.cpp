/*
 * Tests the host predicates on the HostTest fixture. Goals run through Holds, with {G}, {N}, {B},
 * {A} and {X} replaced by handles, and LinesOf collects the console lines a goal writes. A table
 * of cases checks each answer and its single orange message and shows that no case changes the
 * objects. Separate tests check writes through setOP and hostDo, locale-dependent number text,
 * handles of freed objects, finish/1, the order of registration, and the error that other threads
 * get.
 */
#include "HostTestSupport.h"

#include "logic/HostPredicates.h"
#include "logic/LSLibrary.h"

#include "kernel/RTTIPrcssr.h"

namespace {

class HostPredicates : public HostTest {
protected:
    // Runs the goal and answers the console lines it wrote.
    QStringList LinesOf(const QString& goal, bool& held) {
        // Taking the line count before the goal makes LinesFrom return only what this goal wrote.
        const int from = LineCount();
        held = Holds(goal);
        return LinesFrom(from);
    }
};

// Every case leaves the objects as they were.
TEST_F(HostPredicates, AnswerAndConsoleLinePerCase) {
    // The %1 placeholder is left open; each case fills in its own predicate name with arg.
    const QString notInteger = QStringLiteral(": %1 parameter 1 of %2 is not a 32-bit integer").arg(lsErrConversion);
    struct TCase {
        const char* goal;
        bool holds;
        QString message;  // the orange console line, or none
    };
    // Notable outcomes: on the graph `Twin` finds the valve node with caption Valve, not the
    // component named Twin. `pump1` gives 0 because node names must match exactly, but `button1`
    // finds Button1. getOP fails silently for a misspelled name, for CaptionFont, for 0 and for a
    // freed handle, while setOP echoes the property processor's own message. hostDo uses mode 2 to
    // read and mode 1 to write, and modes 3 or two fail. finish fails while _TryFinish is 0.
    const TCase cases[] = {
        // Objects by name: the application's for 0, a graph's objects (exact name) before the
        // components placed on it (any letter case); 0 when nothing has the name.
        {"getOR(0, `Pnl_Msgs`, X), X =:= {A}", true, {}},
        {"getOR(0, \"Pnl_Msgs\", X), X =:= {A}", true, {}},
        {"getOR(0, 'Nothing', 0)", true, {}},
        {"getOR({G}, `Pump1`, X), X =:= {N}", true, {}},
        {"getOR({G}, `pump1`, 0)", true, {}},
        {"getOR({G}, `button1`, X), X =:= {B}", true, {}},
        {"getOR({G}, `Twin`, X), getOP(X, `Caption`, `Valve`)", true, {}},
        {"getOR({G}, `Nothing`, 0)", true, {}},
        {"getOR({G}, `Pump1`, 12345)", false, {}},
        {"getOR({N}, `Pump1`, _)", false, {}},
        {"getOR({X}, `Pump1`, _)", false, {}},
        {"getOR(pump, `Pump1`, _)", false, notInteger.arg("getOR/3")},
        // Properties as text: Booleans as 1 or 0, letter case of names ignored.
        {"getOP({N}, `Caption`, `Pump`)", true, {}},
        {"getOP({N}, caption, V), V == `Pump`", true, {}},
        {"getOP({N}, `Visible`, `1`)", true, {}},
        {"getOP({N}, `Caption`, `Other`)", false, {}},
        {"getOP({N}, `Captoin`, _)", false, {}},
        {"getOP({N}, `CaptionFont`, _)", false, {}},
        {"getOP({B}, `Name`, `Button1`)", true, {}},
        {"getOP({G}, `_TryFinish`, `0`)", true, {}},
        {"getOP(0, `Caption`, _)", false, {}},
        {"getOP({X}, `Name`, _)", false, {}},
        {"setOP({N}, `Captoin`, `x`)", false, "Property Captoin does not exist in object TkvGENode"},
        {"setOP({N}, `AbsX`, `abc`)", false, "'abc' is not a valid integer value"},
        {"setOP({N}, `ScaleByX`, `fast`)", false, "'fast' is not a valid floating point value"},
        {"setOP({N}, `FrameKind`, `geofkStar`)", false, "Invalid property value"},
        {"setOP({N}, `Visible`, 2)", false, "Invalid property value"},
        {"setOP({B}, `Name`, `Twin`)", false, "A component named Twin already exists"},
        {"setOP({X}, `Caption`, `x`)", false, {}},
        {"setOP({N}, `Caption`, _)", false, QStringLiteral(": %1 parameter 3 of setOP/3 is not text").arg(lsErrConversion)},
        // hostDo: a graph's object by Id, or the graph itself by its handle.
        {"hostDo(2, [{G}, 1, `Caption`, C]), C == `Pump`", true, {}},
        {"hostDo(2, [{G}, {G}, `ARunClause`, R]), R == `main`", true, {}},
        {"hostDo(2, [{G}, 1, `Caption`, `Pump`])", false, {}},
        {"hostDo(2, [{G}, 99, `Caption`, _])", false, {}},
        {"hostDo(2, [{N}, 1, `Caption`, _])", false, {}},
        {"hostDo(2, [{X}, 1, `Caption`, _])", false, {}},
        {"hostDo(2, [{G}, 1, `Nothing`, _])", false, {}},
        {"hostDo(2, [{G}, 1])", false, QStringLiteral(": %1 the list has no more elements").arg(lsErrEmptyList)},
        {"hostDo(2, notalist)", false, {}},
        {"hostDo(3, [{G}, 1, `Caption`, _])", false, {}},
        {"hostDo(two, [{G}, 1, `Caption`, _])", false, {}},
        {"hostDo(1, [{G}, 1, `Nothing`, 1])", false, {}},
        {"hostDo(1, [{G}, 1, `AbsX`, `abc`])", false, "'abc' is not a valid integer value"},
        // A graph's program should stop when asked to, or when the graph is gone.
        {"finish({G})", false, {}},
        {"finish(0)", true, {}},
        {"finish({N})", true, {}},
        {"finish(later)", false, notInteger.arg("finish/1")},
        // Waits with an argument that is not an integer fail at once.
        {"sleep(abc)", false, notInteger.arg("sleep/1")},
        {"delay(1.5)", false, notInteger.arg("delay/1")},
        {"delay(_)", false, notInteger.arg("delay/1")},
    };
    for (const TCase& c : cases) {
        bool held = false;
        const QStringList lines = LinesOf(QString::fromUtf8(c.goal), held);
        EXPECT_EQ(held, c.holds) << c.goal;
        // A case expects either no line at all or exactly its one message.
        EXPECT_EQ(lines, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.goal;
        if (!lines.isEmpty()) {
            // The last console line is the one this case wrote, and errors are shown in orange.
            EXPECT_EQ(console.Lines().back().color, kLSIOrange) << c.goal;
        }
    }
    // These checks show that no failing setOP or hostDo in the table applied a partial change.
    EXPECT_EQ(pump->Caption(), "Pump");
    EXPECT_EQ(pump->AbsX(), 0);
    EXPECT_EQ(button->Name(), "Button1");
}

TEST_F(HostPredicates, SetOPWritesThroughThePropertyTextForm) {
    // A double-quoted string is accepted as the value, just like back-quoted text.
    EXPECT_TRUE(Holds("setOP({N}, `Caption`, \"done\"), getOP({N}, `Caption`, `done`)"));
    EXPECT_EQ(pump->Caption(), "done");
    for (const char* value : {"0", "`False`", "1", "true"}) {
        EXPECT_TRUE(Holds(QStringLiteral("setOP({N}, `Visible`, %1)").arg(value))) << value;
        // "0" and `False` switch Visible off, and "1" and true switch it on. The read-back below
        // is always `1` or `0`.
        const bool on = QByteArray(value) == "1" || QByteArray(value) == "true";
        EXPECT_EQ(pump->Visible(), on) << value;
        EXPECT_TRUE(Holds(QStringLiteral("getOP({N}, `Visible`, `%1`)").arg(on ? 1 : 0))) << value;
    }
    // FrameKind is set by the enum name geofkCircle and read back as its number in text, `2`. AbsX
    // takes a plain integer.
    EXPECT_TRUE(Holds("setOP({N}, `AbsX`, 40), setOP({N}, `FrameKind`, geofkCircle), getOP({N}, `FrameKind`, `2`)"));
    EXPECT_EQ(pump->AbsX(), 40);
    EXPECT_TRUE(Holds("setOP({B}, `Tag`, -7), getOP({B}, `Tag`, `-7`)"));
    EXPECT_EQ(button->Tag(), -7);
}

TEST_F(HostPredicates, HostDoSetsAPropertyOfTheGraphOrOfAnObjectById) {
    // Mode 1 writes. Id 2 is the valve node, and the graph's own handle as Id targets the graph
    // itself.
    EXPECT_TRUE(Holds("hostDo(1, [{G}, 2, `Caption`, `Shut`]), hostDo(1, [{G}, {G}, `ARunClause`, `go`])"));
    EXPECT_EQ(valve->Caption(), "Shut");
    EXPECT_EQ(graph->ARunClause(), "go");
    EXPECT_TRUE(Holds("hostDo(1, [{G}, 1, `AbsX`, 25])"));
    EXPECT_EQ(pump->AbsX(), 25);
    // An unbound value is set as the variable's printed form.
    EXPECT_TRUE(Holds("hostDo(1, [{G}, 1, `Caption`, _])"));
    // An unbound variable prints with a leading underscore, so that is all that can be checked.
    EXPECT_TRUE(pump->Caption().startsWith(QLatin1Char('_'))) << qPrintable(pump->Caption());
}

TEST_F(HostPredicates, ANumberReadsAsFloat2StrWritesIt) {
    // In the German locale, getOP and float2Str both write a decimal comma and setOP reads one:
    // `2,25` becomes 2.25.
    lsi.PropProcessor()->SetNumberLocale(QLocale(QLocale::German, QLocale::Germany));
    pump->SetScaleByX(1.5);
    EXPECT_TRUE(Holds("getOP({N}, `ScaleByX`, T), float2Str(1.5, T), T == `1,5`"));
    EXPECT_TRUE(Holds("setOP({N}, `ScaleByX`, `2,25`)"));
    EXPECT_DOUBLE_EQ(pump->ScaleByX(), 2.25);

    // With the C locale, the table shows an uppercase E without padding, 1/3 cut to 15 digits, and
    // a large whole number written without an exponent.
    lsi.PropProcessor()->SetNumberLocale(QLocale::c());
    const struct {
        const char* number;
        const char* text;
    } cases[] = {{"2", "2"}, {"-0.25", "-0.25"}, {"1.0e20", "1E20"}, {"1.0/3", "0.333333333333333"},
                 {"0.00001", "0.00001"}, {"-2.5e-7", "-2.5E-7"}, {"123456789012345", "123456789012345"}};
    for (const auto& c : cases)
        EXPECT_TRUE(Holds(QStringLiteral("X is %1, float2Str(X, S), S == `%2`").arg(c.number, c.text))) << c.number;
    // With a bound second argument, float2Str compares its own text and fails on a mismatch.
    EXPECT_FALSE(Holds("float2Str(1.5, `2`)"));
    EXPECT_FALSE(Holds("float2Str(one, _)"));
}

TEST_F(HostPredicates, HandlesOfFreedObjectsFailWithoutHarm) {
    // The button's handle is taken as text before deletion so it can be compared with the new
    // component's handle.
    const QString button1 = QString::number(handles[QStringLiteral("B")]);
    EXPECT_TRUE(Holds("getOP({N}, `Caption`, _), getOP({B}, `Name`, _)"));
    graph->DeleteObject(pump);
    graph->Components().DeleteComponent(button);
    const int from = LineCount();
    for (const char* goal : {"getOP({N}, `Caption`, _)", "setOP({N}, `Caption`, `x`)", "getOP({B}, `Name`, _)",
                             "setOP({B}, `Tag`, 1)", "hostDo(2, [{G}, 1, `Caption`, _])", "getOR({G}, `Pump1`, 0)"})
        EXPECT_EQ(Holds(goal), QByteArray(goal).startsWith("getOR")) << goal;
    // Freed handles make these predicates fail without writing any console line.
    EXPECT_EQ(LineCount(), from);
    // A handle is never given again, not even to an object that lives where a gone one did.
    auto* next = new TComponent(graph->Components().Container());
    next->SetName(QStringLiteral("Button1"));
    EXPECT_TRUE(Holds(QStringLiteral("getOR({G}, `Button1`, X), X =\\= %1").arg(button1)));
}

TEST_F(HostPredicates, FinishAsksTheGraphOrTellsThatItIsGone) {
    // finish fails while the graph is not trying to finish, holds once SetTryFinish(true), and
    // holds again after the graph is destroyed.
    EXPECT_FALSE(Holds("finish({G})"));
    graph->SetTryFinish(true);
    EXPECT_TRUE(Holds("finish({G})"));
    graph->SetTryFinish(false);
    graph.reset();
    EXPECT_TRUE(Holds("finish({G})"));
    EXPECT_FALSE(Holds("hostDo(2, [{G}, {G}, `ARunClause`, _])"));
}

TEST_F(HostPredicates, TheTwelveAreRegisteredInTheirOrderWhenTheEngineStarts) {
    class TRecordingEngine : public TLSEngine {
    public:
        // The recorder only notes name/arity and registers nothing, so it captures the order of
        // registration.
        void AddPred(const QString& name, int arity, TLSPredicate) override {
            registered << QStringLiteral("%1/%2").arg(name).arg(arity);
        }
        QStringList registered;
    } recorder;
    RegisterHostPredicates(lsi, recorder);
    const QStringList order{"getOR/3",       "getOP/3",       "setOP/3",     "hostDo/2",
                            "sleep/1",       "delay/1",       "float2Str/2", "seriesSetXY/4",
                            "seriesAddXY/3", "seriesAdd/4",   "seriesClear/1", "finish/1"};
    EXPECT_EQ(recorder.registered, order);
    // Replacing '/' with ',' turns "getOR/3" into functor(H, getOR,3), which builds the head to
    // check against the engine that lsi started.
    for (const QString& predicate : order)
        EXPECT_TRUE(Holds(QStringLiteral("functor(H, %1), predicate_property(H, foreign)")
                              .arg(QString(predicate).replace(QLatin1Char('/'), QLatin1Char(',')))))
            << qPrintable(predicate);
}

// The host's objects live in the thread that runs the goals; threads that a program makes get
// an error from every host predicate, and the process goes on.
TEST_F(HostPredicates, OtherThreadsGetAnErrorInsteadOfTheHostsObjects) {
    // Each host goal runs in its own created thread, and each join must end in a host_error whose
    // message names the goal-running thread.
    EXPECT_TRUE(Holds(QStringLiteral(
        "findall(Id, (member(G, [getOR({G}, `Pump1`, _), getOP({N}, `Caption`, _), setOP({N}, `Caption`, `x`), "
        "getOR(0, `Pnl_Msgs`, _)]), thread_create(G, Id, [])), Ids), "
        "forall(member(Id, Ids), (thread_join(Id, exception(error(host_error(M), _))), "
        "sub_string(M, _, _, _, `only in the thread that runs the goals`)))")));
    // The setOP run in the other thread did not reach the node, and the main thread still resolves
    // handles.
    EXPECT_EQ(pump->Caption(), QStringLiteral("Pump"));
    EXPECT_TRUE(Holds(QStringLiteral("getOR({G}, `Pump1`, X), X =:= {N}")));
}

}  // namespace
