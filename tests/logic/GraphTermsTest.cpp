/*
 * Checks the text that the fixture's terms object writes for graph objects. ReTerm gives re(Id,
 * `Caption`, Type, Value, [Props]) for a node or link, and ETerm wraps that term in e(...). A text
 * that is not one Prolog term is written as a backquoted string, with a warning that TakeWarnings
 * hands over. RelationFact states name(Out, In) from a link and its end nodes' values, or nothing
 * when a part is unusable.
 */
#include "GraphBuilder.h"
#include "LogicTestSupport.h"

namespace {

using GraphTerms = GraphTermsTest;

struct TTermCase {
    const char* name;
    TObjectTexts texts;
    QString expected;
};

TEST_F(GraphTerms, NodeTermsFollowTheCaptionTypeAndValueRules) {
    // An empty caption becomes ` `, and a blank type becomes x. The type is kept as written, while
    // the value is trimmed, and a blank value becomes ``.
    const TTermCase cases[] = {
        {"plain", {"Pump", "", "on", ""}, "re(12, `Pump`, x, on, [])"},
        {"empty caption is a blank", {"", "tank", "full", ""}, "re(12, ` `, tank, full, [])"},
        {"blank type is x", {"Pump", "   ", "on", ""}, "re(12, `Pump`, x, on, [])"},
        {"type is kept untrimmed", {"Pump", " tank ", "on", ""}, "re(12, `Pump`,  tank , on, [])"},
        {"value is trimmed", {"Pump", "t", "  on  ", ""}, "re(12, `Pump`, t, on, [])"},
        {"blank value is an empty string", {"Pump", "t", "   ", ""}, "re(12, `Pump`, t, ``, [])"},
        {"props go into the list unchanged", {"Pump", "t", "on", "power:5, name:`p 1`"},
         "re(12, `Pump`, t, on, [power:5, name:`p 1`])"},
        {"one backslash becomes two", {"a\\b", "", "", ""}, "re(12, `a\\\\b`, x, ``, [])"},
        {"every backslash is doubled", {"\\\\srv\\x", "", "", ""}, "re(12, `\\\\\\\\srv\\\\x`, x, ``, [])"},
        {"a backquote cannot end the string", {"a`),halt,(`", "", "", ""}, "re(12, `a\\`),halt,(\\``, x, ``, [])"},
        {"Cyrillic stays as it is", {"Насос", "", "вкл", ""}, "re(12, `Насос`, x, вкл, [])"},
        {"characters outside Windows-1251 are escaped", {"水 \U0001F600", "", "", ""},
         "re(12, `\\x6c34\\ \\x1f600\\`, x, ``, [])"},
    };
    for (const TTermCase& c : cases) {
        // A fresh graph for each case, so id 12 is always free.
        TkvGE graph;
        TkvGENode* node = AddNode(graph, 12, c.texts);
        EXPECT_EQ(terms.ReTerm(node), c.expected) << c.name;
        EXPECT_EQ(terms.ETerm(node), QStringLiteral("e(") + c.expected + QLatin1Char(')')) << c.name;
    }
}

TEST_F(GraphTerms, LinkTermsListTheirEndsBeforeTheirProps) {
    TkvGE graph;
    AddNode(graph, 12);
    AddNode(graph, 14);
    // A link lists its out end as e1 and its in end as e2.
    EXPECT_EQ(terms.ReTerm(AddLink(graph, 31, 12, 14)), QStringLiteral("re(31, ` `, x, ``, [e1:12, e2:14])"));
    // A props text starting with a comma simply follows the ends in the list.
    EXPECT_EQ(terms.ReTerm(AddLink(graph, 32, 14, 12, {"flow", "pipe", "3", ", d:50"})),
              QStringLiteral("re(32, `flow`, pipe, 3, [e1:14, e2:12, d:50])"));
}

TEST_F(GraphTerms, SemanticTextsThatAreNotOneTermGoAsStrings) {
    // An empty warning means none is expected. Otherwise it names the object text that was
    // refused.
    const struct {
        const char* name;
        TObjectTexts texts;
        QString expected;
        QString warning;
    } cases[] = {
        {"a second term in the value", {"", "", "a, b", ""}, "re(12, ` `, x, `a, b`, [])", "AValue"},
        {"an unclosed quote", {"", "", "`open", ""}, "re(12, ` `, x, `\\`open`, [])", "AValue"},
        {"a directive after the type", {"", "t)). :- halt. %", "", ""}, "re(12, ` `, `t)). :- halt. %`, ``, [])", "AType"},
        {"a list closed early", {"", "", "", "a]), halt, f(["}, "re(12, ` `, x, ``, [`a]), halt, f([`])", "AProps"},
        {"a term too deep to read", {"", "", QStringLiteral("f(").repeated(20000) + "x" + QStringLiteral(")").repeated(20000), ""},
         "re(12, ` `, x, `" + QStringLiteral("f(").repeated(20000) + "x" + QStringLiteral(")").repeated(20000) + "`, [])",
         "AValue"},
        {"terms and operators pass", {"", "f(X, `s`)", "- 1.5e3", "a:b, [c|D], {e}"},
         "re(12, ` `, f(X, `s`), - 1.5e3, [a:b, [c|D], {e}])", ""},
    };
    for (const auto& c : cases) {
        TkvGE graph;
        EXPECT_EQ(terms.ReTerm(AddNode(graph, 12, c.texts)), c.expected) << c.name;
        // Later cases expect only their own warnings, so taking them leaves none behind.
        const QStringList warnings = terms.TakeWarnings();
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(warnings.isEmpty()) << c.name;
        } else {
            // The warning names the object's id, its default name Node1 and the refused text.
            EXPECT_EQ(warnings, QStringList{QStringLiteral("node 12 (Node1): %1 is not one Prolog term and is written "
                                                           "as a string").arg(c.warning)})
                << c.name;
        }
    }
    TkvGE graph;
    AddNode(graph, 1);
    AddNode(graph, 2);
    // The props text x is not refused outright but goes as `x` after the ends, with one warning.
    EXPECT_EQ(terms.ReTerm(AddLink(graph, 3, 1, 2, {"", "", "", "x"})),
              QStringLiteral("re(3, ` `, x, ``, [e1:1, e2:2, `x`])"));
    EXPECT_EQ(terms.TakeWarnings().size(), 1);
}

TEST_F(GraphTerms, AnythingButANodeOrALinkHasNoTerm) {
    // A plain component, like a null pointer, yields empty text from both calls.
    TComponent component;
    EXPECT_EQ(terms.ReTerm(&component), QString());
    EXPECT_EQ(terms.ETerm(&component), QString());
    EXPECT_EQ(terms.ReTerm(nullptr), QString());
}

struct TRelationCase {
    const char* name;
    QString outValue;
    QString linkValue;
    QString inValue;
    QString expectedName;
    QString expectedFact;
};

TEST_F(GraphTerms, RelationFacts) {
    // The link value names the relation. When it is empty, the out value names a one-place fact
    // about the in value. A value that is not a plain lowercase name or a backquoted string, or an
    // untrimmed or empty one, gives no fact.
    const TRelationCase cases[] = {
        {"link value names the relation", "john", "likes", "mary", "likes", "likes(john, mary)"},
        {"out value names a one-place relation", "ready", "", "pump", "ready", "ready(pump)"},
        {"backquoted arguments", "`John Smith`", "likes", "`Mary`", "likes", "likes(`John Smith`, `Mary`)"},
        {"values are not trimmed", "john", "likes", " mary", "likes", ""},
        {"uppercase out value names nothing", "Ready", "", "pump", "Ready", ""},
        {"uppercase out value is no argument", "John", "likes", "mary", "likes", ""},
        {"uppercase relation name", "john", "Likes", "mary", "Likes", ""},
        {"uppercase in value", "john", "likes", "Mary", "likes", ""},
        {"empty in value", "ready", "", "", "ready", ""},
        {"no names at all", "", "", "pump", "", ""},
        {"a backquoted argument that is two terms", "john", "likes", "`a`, `b`", "likes", ""},
        {"a backquoted argument that ends the fact", "`a`). :- halt. x(`", "likes", "mary", "likes", ""},
    };
    for (const TRelationCase& c : cases) {
        TkvGE graph;
        AddNode(graph, 1, {"", "", c.outValue, ""});
        AddNode(graph, 2, {"", "", c.inValue, ""});
        // Each case has its own graph with the link 3 from node 1 to node 2.
        const TRelationFact relation = terms.RelationFact(AddLink(graph, 3, 1, 2, {"", "r", c.linkValue, ""}));
        EXPECT_EQ(relation.fact, c.expectedFact) << c.name;
        // The name is checked only where a fact is expected.
        if (!c.expectedFact.isEmpty()) {
            EXPECT_EQ(relation.name, c.expectedName) << c.name;
        }
    }
}

TEST_F(GraphTerms, ALinkWithoutBothEndsStatesNoRelation) {
    TkvGE graph;
    TkvGENode* john = AddNode(graph, 1, {"", "", "john", ""});
    // A link outside the graph whose in end is null states no relation.
    TkvGELink loose;
    loose.SetAValue(QStringLiteral("likes"));
    loose.SetEnds(john, nullptr);
    EXPECT_EQ(terms.RelationFact(&loose).fact, QString());
}

}  // namespace
