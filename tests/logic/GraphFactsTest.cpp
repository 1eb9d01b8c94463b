/*
 * Checks that a graph's Prolog facts are data: loading them only adds facts, whatever the objects'
 * semantic texts or a hand-made facts file hold. SetUp first lets the graph accept any file name
 * and then places it in a temporary directory. GraphBecameCurrent writes and loads the graph's
 * facts through the fixture's lsi. Holds queries the loaded state, and Console joins the output
 * where the loader's warnings appear.
 */
#include "GraphBuilder.h"
#include "LSITestSupport.h"

#include "kernel/Encoding.h"
#include "kernel/Strings.h"

#include <QTemporaryDir>

namespace {

// The graph's Prolog file is data: whatever the semantic texts of its objects hold, and
// whatever a hand-made file holds, loading it adds facts and runs nothing.
class GraphFacts : public LSITest {
protected:
    void SetUp() override {
        LSITest::SetUp();
        ASSERT_TRUE(dir.isValid());
        AcceptFileNames(graph);
        // AcceptFileNames must come first, or SetMyURL could be refused.
        graph.SetMyURL(dir.filePath(QStringLiteral("g.vgr")));
    }

    // A positive result of Query counts as the goal holding.
    bool Holds(const QString& goal) { return lsi.Query(goal, true) > 0; }
    QString Console() const { return console.Texts().join(QLatin1Char('\n')); }

    QTemporaryDir dir;
    TkvGE graph;
};

TEST_F(GraphFacts, SemanticTextsCannotRunCodeNorHideLaterObjects) {
    // Each node's texts try to close the term early and add a directive or a forged fact. The
    // warning gives the text expected on the console, and nullptr means none is expected.
    const struct {
        qint32 id;
        TObjectTexts texts;
        const char* warning;
    } nodes[] = {
        {1, {"", "", "x)). :- assertz(ran(value)). e(re(9, ` `, x, y, []", ""}, "node 1 (Node1): AValue"},
        {2, {"", "t)). :- assertz(ran(type)). %", "v", ""}, "node 2 (Node2): AType"},
        {3, {"", "", "v", "])). :- assertz(ran(props)). e(re(8, ``, x, y, ["}, "node 3 (Node3): AProps"},
        {4, {"", "", "`unterminated", ""}, "node 4 (Node4): AValue"},
        {5, {"", "", "a, b", ""}, "node 5 (Node5): AValue"},
        {6, {"", "", "john", "w:1, `ok`"}, nullptr},
        {7, {"", "", "`x`). :- assertz(ran(relation)). y(`", ""}, "link 8 (Link1): a value of its end nodes"},
    };
    for (const auto& node : nodes) AddNode(graph, node.id, node.texts);
    // Node 7's value is no clean argument, so link 8 states no likes relation and is reported
    // through its end nodes' values.
    AddLink(graph, 8, 6, 7, {"", "r", "likes", ""});
    // Link 9's props try to close the list and add a directive.
    AddLink(graph, 9, 6, 1, {"", "r", "", "]. :- assertz(ran(link))."});

    lsi.GraphBecameCurrent(&graph, TStringList());

    // None of the injected directives ran.
    EXPECT_FALSE(Holds(QStringLiteral("ran(_)"))) << qPrintable(Console());
    // Every object 1..9 has its own e fact, so no text swallowed a later object. Node 1 even tries
    // to forge one for id 9.
    for (qint32 id = 1; id <= 9; ++id)
        EXPECT_TRUE(Holds(QStringLiteral("e(re(%1, _, _, _, _))").arg(id))) << id << qPrintable(Console());
    // What was not one term arrives as the text it was.
    EXPECT_TRUE(Holds(QStringLiteral("e(re(1, _, x, V, _)), V == `x)). :- assertz(ran(value)). e(re(9, \\` \\`, x, y, []`")));
    EXPECT_TRUE(Holds(QStringLiteral("e(re(4, _, _, `\\`unterminated`, _))")));
    EXPECT_TRUE(Holds(QStringLiteral("e(re(3, _, _, v, [P])), string(P)")));
    // A link's props come after its e1 and e2 ends, and the refused props text arrives as one
    // string.
    EXPECT_TRUE(Holds(QStringLiteral("e(re(9, _, _, _, [e1:6, e2:1, P])), string(P)")));
    EXPECT_TRUE(Holds(QStringLiteral("e(re(6, _, _, john, [w:1, `ok`]))")));
    // No relation fact came from link 8.
    EXPECT_FALSE(Holds(QStringLiteral("likes(_, _)")));
    for (const auto& node : nodes) {
        if (node.warning) {
            EXPECT_TRUE(Console().contains(QString::fromLatin1(node.warning))) << node.warning;
        }
    }
    EXPECT_TRUE(Console().contains(QStringLiteral("link 9 (Link2): AProps"))) << qPrintable(Console());
}

TEST_F(GraphFacts, ATextTooDeepToReadGoesAsAString) {
    // 15000 nested f( calls are too deep to read as a term, so the value is kept as a string. Node
    // 2 after it still loads.
    const QString deep = QStringLiteral("f(").repeated(15000) + QLatin1Char('x') + QStringLiteral(")").repeated(15000);
    AddNode(graph, 1, {"", "", deep, ""});
    AddNode(graph, 2, {"", "", "after", ""});
    lsi.GraphBecameCurrent(&graph, TStringList());
    EXPECT_TRUE(Holds(QStringLiteral("e(re(1, _, _, V, _)), string(V)"))) << qPrintable(Console());
    EXPECT_TRUE(Holds(QStringLiteral("e(re(2, _, _, after, _))")));
    EXPECT_TRUE(Console().contains(QStringLiteral("node 1 (Node1): AValue")));
}

// A file made by hand, in Windows-1251, one refused or accepted term per line.
TEST_F(GraphFacts, TheLoaderAddsTheGraphsFactsOnly) {
    const QString deep = QStringLiteral("f(").repeated(15000) + QLatin1Char('x') + QStringLiteral(")").repeated(15000);
    // Each line is one case: directives of three kinds, a graph fact, a clause and a DCG rule with
    // bodies, facts that are not graph facts, a read error and a term too deep to read.
    const QString text = QStringLiteral(
                             "graphID(5).\n"
                             ":- assertz(ran(directive)).\n"
                             ":- initialization(assertz(ran(initialization))).\n"
                             "?- assertz(ran(query)).\n"
                             "e(re(1, `В«`, x, ``, [])).\n"
                             "rule(X) :- assertz(ran(X)).\n"
                             "greeting --> [hello].\n"
                             "consult(elsewhere).\n"
                             "term_expansion(a, b).\n"
                             "three(1, 2, 3).\n"
                             "42.\n"
                             "empty().\n"
                             "quoted({|boom||text|}).\n"
                             "broken(.\n"
                             "deep(") +
                         deep +
                         QStringLiteral(").\n"
                                        "likes(john, mary).\n"
                                        "ready(pump).\n");
    const QString path = dir.filePath(QStringLiteral("hand.vge"));
    // Written in a single-byte encoding, so the loader must decode it.
    WriteFileBytes(path, EncodeSingleByte(text));
    // Defines boom/4 so that, if the quasi-quotation {|boom||text|} were ever expanded by calling
    // its syntax, ran(quasi_quotation) would appear and the ran(_) check would fail.
    ASSERT_TRUE(Holds(QStringLiteral("assertz((boom(_, _, _, _) :- assertz(ran(quasi_quotation))))")));

    EXPECT_EQ(lsi.Query(QStringLiteral("consult_facts(`%1`)").arg(path), true), 1);

    // Only graphID, e and relation facts survive.
    for (const char* goal : {"graphID(5)", "e(re(1, `В«`, x, ``, []))", "likes(john, mary)", "ready(pump)"})
        EXPECT_TRUE(Holds(QString::fromUtf8(goal))) << goal;
    for (const char* goal : {"ran(_)", "rule(_)", "greeting(_, _)", "three(_, _, _)", "quoted(_)", "deep(_)",
                             "term_expansion(a, b)", "current_predicate(empty, _)"})
        EXPECT_FALSE(Holds(QString::fromUtf8(goal))) << goal;
    const QString output = Console();
    // The three directive lines and the two rules with bodies each give one message. Six lines are
    // refused as not being graph facts.
    EXPECT_EQ(output.count(QStringLiteral("the directive is not run")), 3) << qPrintable(output);
    EXPECT_EQ(output.count(QStringLiteral("the clause with a body is not added")), 2) << qPrintable(output);
    EXPECT_EQ(output.count(QStringLiteral("Not a fact of the graph")), 6) << qPrintable(output);
    EXPECT_TRUE(output.contains(QStringLiteral("hand.vge:2"))) << qPrintable(output);
    // The too-deep term is reported with the reader's C-stack error.
    EXPECT_TRUE(output.contains(QStringLiteral("C-stack"))) << qPrintable(output);
}

// Facts named after the hooks through which the Prolog system reads, runs and reports programs
// would act on the logic modules loaded after them: none is added, whatever its arity.
TEST_F(GraphFacts, FactsNamedAfterHooksOfThePrologSystemAreRefused) {
    // Hook predicates of the Prolog system, some with arities the system does not use.
    const char* hooks[] = {"goal_expansion(foo, halt)", "term_expansion(a, b)", "portray(x)",
                           "prolog_load_file(a, b)",    "expand_answer(a, b)",  "prolog_event_hook(x)",
                           "prolog_predicate_name(a, b)", "prolog_clause_name(a, b)", "message_property(a, b)",
                           "exception(a, b)",           "message_hook(x)",      "library_directory(x)"};
    QString text = QStringLiteral("graphID(5).\n");
    for (const char* hook : hooks) text += QString::fromLatin1(hook) + QStringLiteral(".\n");
    text += QStringLiteral("likes(john, mary).\n");
    const QString facts = dir.filePath(QStringLiteral("hooks.vge"));
    WriteFileBytes(facts, EncodeSingleByte(text));
    const QString module = dir.filePath(QStringLiteral("m.pro"));
    // Loaded after the facts. If a goal_expansion fact had been added, it could rewrite the foo in
    // q's body as halt.
    WriteFileBytes(module, QByteArray("q :- foo.\nwho(X) :- likes(john, X).\n"));

    EXPECT_EQ(lsi.Query(QStringLiteral("consult_facts(`%1`)").arg(facts), true), 1);
    lsi.Reconsult(module);

    // q's body is still foo, so no expansion hook acted on the module.
    EXPECT_TRUE(Holds(QStringLiteral("clause(q, Body), Body == foo"))) << qPrintable(Console());
    EXPECT_TRUE(Holds(QStringLiteral("who(mary)")));
    for (const char* hook : hooks) {
        // catch makes a hook that raises, such as an undefined one, count as not holding.
        const QString goal = QStringLiteral("catch(%1, _, fail)").arg(QString::fromLatin1(hook));
        EXPECT_FALSE(Holds(goal)) << hook;
    }
    // Those that the Prolog system defines already are no facts of the graph either.
    EXPECT_EQ(Console().count(QStringLiteral("not added")), static_cast<qsizetype>(std::size(hooks)))
        << qPrintable(Console());
    EXPECT_TRUE(Console().contains(QStringLiteral("bear the name of a hook of the Prolog system"))) << qPrintable(Console());
}

}  // namespace
