/*
 * Tests component naming and lookup helpers. UniqueComponentName builds a free name from a class
 * name, and ClassAncestor walks up a class chain. Registered finders are asked newest first. The
 * main finder answers only from the graph set as current. TDeferredReferences collects references
 * a read cannot resolve so that Resolve can set them later or raise the read error. Finders are
 * held process-wide, so each test unregisters what it registers, and the counts are checked back
 * at zero.
 */
#include "kernel/ClassInfo.h"
#include "kernel/ComponentFinder.h"
#include "kernel/ComponentNames.h"
#include "kernel/DeferredReferences.h"
#include "kernel/Filer.h"
#include "kernel/RTTIPrcssrStreaming.h"
#include "kernel/RTTIPrcssr.h"
#include "PersistenceSamples.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(UniqueComponentName, DropsTheLeadingTAndSkipsTakenNames) {
    TComponent owner;
    TComponent chart1(&owner);
    chart1.SetName("chart1");
    // The lookup reports Node1 as taken, in addition to the owner's components and the extra list.
    const auto takenByLookup = [](const QString& name) { return name == "Node1"; };
    struct Case {
        const char* className;
        QStringList extra;
        const char* expected;
    };
    // The expected name is the class name without a leading T in either case, plus the lowest
    // number from 1 that nobody has taken, compared without case. TChart gives Chart2 because the
    // owner holds chart1; adding CHART2 and Chart3 pushes it to Chart4. A class name that is only
    // "T" or "t" keeps the letter, a name without T is used as is, and TNode skips Node1 because
    // the lookup reports it.
    const Case cases[] = {
        {"TChart", {}, "Chart2"},
        {"TChart", {"CHART2", "Chart3"}, "Chart4"},
        {"tChart", {}, "Chart2"},
        {"T", {}, "T1"},
        {"t", {}, "t1"},
        {"Chart", {}, "Chart2"},
        {"Panel", {}, "Panel1"},
        {"TNode", {}, "Node2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UniqueComponentName(c.className, c.extra, takenByLookup, &owner), c.expected) << c.className;
    // With no extras, lookup or owner nothing is taken, so the number starts at 1.
    EXPECT_EQ(UniqueComponentName("TChart"), "Chart1");
}

TEST(ClassAncestor, ClimbsTheChainAndStopsAtTheTop) {
    TkvRTTIPrcssr prcssr;
    // Level 0 is the object's own class, and each further level is one step up the chain.
    EXPECT_EQ(ClassAncestor(&prcssr, 0), TkvRTTIPrcssr::StaticClass());
    EXPECT_EQ(ClassAncestor(&prcssr, 1), TkvCustomRTTIPrcssr::StaticClass());
    EXPECT_EQ(ClassAncestor(&prcssr, 2), TComponent::StaticClass());
    EXPECT_EQ(ClassAncestor(&prcssr, 3), ClassInfoOf<TPersistent>());
    // Levels past the top stay at TPersistent, and a null object gives nullptr at any level.
    EXPECT_EQ(ClassAncestor(&prcssr, 50), ClassInfoOf<TPersistent>());
    EXPECT_EQ(ClassAncestor(nullptr, 1), nullptr);
}

// Answers names of the components that a given owner holds.
TkvComponentFinder OwnerFinder(TComponent* owner) {
    // The lambda keeps the raw owner pointer, so the finder must not be asked anything after that
    // owner is destroyed.
    return TkvComponentFinder(
        [owner](const TkvComponentFinder&, const QString& name) { return owner->FindComponent(name); });
}

TEST(ComponentFinder, MostRecentFinderAnswersFirst) {
    TComponent first, second;
    TComponent a(&first), b(&second), shared1(&first), shared2(&second);
    a.SetName("A");
    b.SetName("B");
    shared1.SetName("Shared");
    shared2.SetName("Shared");
    TkvComponentFinder older = OwnerFinder(&first);
    TkvComponentFinder newer = OwnerFinder(&second);
    // The finder registry is global, and this test relies on it being empty at the start.
    ASSERT_EQ(RegisteredFinderCount(), 0);
    RegisterFinder(&older);
    RegisterFinder(&newer);
    // Both owners hold a component named Shared; the newer finder answers first, and the lookup
    // ignores case.
    EXPECT_EQ(FindGlobalComponent("shared"), &shared2);
    EXPECT_EQ(FindGlobalComponent("A"), &a);
    EXPECT_EQ(FindGlobalComponent("B"), &b);
    EXPECT_EQ(FindGlobalComponent("C"), nullptr);
    UnregisterFinder(&newer);
    EXPECT_EQ(FindGlobalComponent("Shared"), &shared1);
    EXPECT_EQ(FindGlobalComponent("B"), nullptr);
    UnregisterFinder(&older);
    EXPECT_EQ(RegisteredFinderCount(), 0);
    EXPECT_EQ(FindGlobalComponent("A"), nullptr);
    // Unregistering a finder that is no longer registered must not throw.
    UnregisterFinder(&older);
}

TEST(ComponentFinder, MainFinderAnswersFromTheCurrentGraphOnly) {
    TComponent graph, notAGraph;
    TComponent node(&graph);
    node.SetName("Node1");
    TComponent* askedGraph = nullptr;
    // The callback receives the current graph and the requested name and records which graph it
    // was asked about.
    StartMainFinder([&](TComponent* g, const QString& name) -> TComponent* {
        askedGraph = g;
        return g == &graph ? g->FindComponent(name) : nullptr;
    });
    ASSERT_NE(MainFinder(), nullptr);
    EXPECT_EQ(RegisteredFinderCount(), 1);
    // With no current graph the callback is not called at all, so askedGraph stays null.
    EXPECT_EQ(FindGlobalComponent("Node1"), nullptr);
    EXPECT_EQ(askedGraph, nullptr);

    MainFinder()->SetCurrentGraph(&graph);
    EXPECT_EQ(FindGlobalComponent("node1"), &node);
    MainFinder()->SetCurrentGraph(&notAGraph);
    EXPECT_EQ(FindGlobalComponent("Node1"), nullptr);
    EXPECT_EQ(askedGraph, &notAGraph);

    StopMainFinder();
    EXPECT_EQ(MainFinder(), nullptr);
    EXPECT_EQ(RegisteredFinderCount(), 0);
    // Stopping when no main finder is running is expected to do nothing.
    StopMainFinder();
}

TEST(DeferredReferences, ReadsHandOverWhatTheyCannotResolveAndResolveSetsItLaterOrFails) {
    const QString text = QStringLiteral("object Holder: TStreamSample\r\n  Link = Later\r\nend\r\n");
    TComponent world;
    TkvComponentFinder finder = OwnerFinder(&world);
    RegisterFinder(&finder);

    TStreamSample alone;
    // With no TDeferredReferences alive, an unresolved name makes the read fail with EReadError.
    EXPECT_THROW(ComponentFromText(text, &alone), EReadError) << "without a deferral the read fails at its end";
    {
        // While a deferral exists, reads hand their unresolved references to it instead of
        // failing.
        TDeferredReferences deferral;
        TStreamSample waiting;
        ComponentFromText(text, &waiting);
        auto freedEarly = std::make_unique<TStreamSample>();
        ComponentFromText(text, freedEarly.get());
        // A target freed before Resolve must drop its pending reference, so Resolve never writes
        // into it.
        freedEarly.reset();
        EXPECT_EQ(waiting.Link, nullptr);
        TComponent later(&world);
        later.SetName("Later");
        // Later now exists in world, so the finder over world can answer the name.
        deferral.Resolve();
        EXPECT_EQ(waiting.Link, &later);
    }
    {
        TDeferredReferences deferral;
        TStreamSample waiting;
        ComponentFromText(text, &waiting);
        try {
            // This time world holds no Later, so Resolve throws an error naming the holder and the
            // property.
            deferral.Resolve();
            ADD_FAILURE() << "a name nobody answers resolved";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Error reading Holder.Link: Component Later not found"));
        }
    }
    // Once both deferrals are destroyed, none is active.
    EXPECT_EQ(TDeferredReferences::Active(), nullptr);
    UnregisterFinder(&finder);
}

}  // namespace
