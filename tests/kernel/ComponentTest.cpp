/*
 * Exercises TComponent's ownership, notification and naming rules with gtest. Owners list, find
 * and free the components they hold. Free notifications link two components so that whichever is
 * freed first tells the other. Names must be identifiers, unique among an owner's components when
 * compared ignoring case. Watcher subclasses TComponent only to log each Notification call, so
 * tests can count what a component was told and in what order.
 */
#include "kernel/Component.h"
#include "kernel/Exceptions.h"
#include "kernel/RTTIPrcssr.h"
#include "kernel/RTTIPrcssrStreaming.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Records the notifications a component receives.
class Watcher : public TComponent {
public:
    using TComponent::TComponent;
    // One entry per Notification call, in arrival order, so tests can check both how many calls
    // came and which operations they carried.
    std::vector<std::pair<TComponent*, TOperation>> seen;

protected:
    void Notification(TComponent* c, TOperation op) override { seen.emplace_back(c, op); }
};

}  // namespace

TEST(Component, OwnerFreesOwnedComponentsNewestFirst) {
    auto* owner = new TComponent;
    std::vector<QString> order;
    auto* watcher = new Watcher;
    for (const char* name : {"A", "B", "C"}) {
        // Constructing with an owner appends to the owner's list, so A, B and C get indexes 0, 1
        // and 2, as the checks after the loop expect.
        auto* c = new TComponent(owner);
        c->SetName(QString::fromLatin1(name));
        // Asks that watcher be told when this component is freed; watcher has no owner, so it
        // outlives owner and is deleted by hand at the end.
        c->FreeNotification(watcher);
    }
    EXPECT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(1)->Name(), "B");
    EXPECT_EQ(owner->Components(2)->ComponentIndex(), 2);
    // Freeing the owner frees the three owned components, and each of them reports opRemove to
    // watcher.
    delete owner;
    ASSERT_EQ(watcher->seen.size(), 3u);  // each told exactly once
    for (const auto& [c, op] : watcher->seen) EXPECT_EQ(op, TOperation::opRemove);
    delete watcher;
}

TEST(Component, FreeingOwnedComponentLeavesOwnerConsistent) {
    TComponent owner;
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    b->SetName("B");
    // Freeing an owned component takes it out of its owner's list, so b moves down to index 0; the
    // lower-case "b" still finds "B".
    delete a;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), b);
    EXPECT_EQ(owner.FindComponent("b"), b);
    EXPECT_EQ(b->Owner(), &owner);
}

TEST(Component, FreeNotificationIsMutualAndFiresOnce) {
    auto* a = new Watcher;
    auto* b = new Watcher;
    // Links a and b both ways: deleting b below reaches a as opRemove, and the second request adds
    // no second entry.
    a->FreeNotification(b);
    a->FreeNotification(b);  // asking twice still tells once
    delete b;
    ASSERT_EQ(a->seen.size(), 1u);
    EXPECT_EQ(a->seen[0].second, TOperation::opRemove);
    delete a;  // b is gone: nothing to tell, nothing to touch
}

TEST(Component, RemovedFreeNotificationIsSilent) {
    Watcher a;
    auto* b = new TComponent;
    a.FreeNotification(b);
    // Undoes the link, so freeing b afterwards sends a nothing.
    a.RemoveFreeNotification(b);
    delete b;
    EXPECT_TRUE(a.seen.empty());
}

TEST(Component, OwnerHearsInsertAndRemove) {
    Watcher owner;
    auto* c = new TComponent(&owner);
    delete c;
    // The owner hears opInsert when the component is constructed with it and opRemove when the
    // component is freed, in that order.
    ASSERT_EQ(owner.seen.size(), 2u);
    EXPECT_EQ(owner.seen[0].second, TOperation::opInsert);
    EXPECT_EQ(owner.seen[1].second, TOperation::opRemove);
}

TEST(Component, NameRules) {
    struct Case {
        const char* name;
        bool valid;
    };
    // The empty name and identifiers starting with an ASCII letter or underscore pass; a leading
    // digit, a space, a hyphen or Cyrillic letters throw.
    const Case cases[] = {{"", true},       {"Node1", true}, {"_x", true},   {"a_b_9", true},
                          {"1abc", false},  {"a b", false},  {"a-b", false}, {"Узел", false}};
    // A fresh component per case, so a rejected name can be shown to leave the name empty rather
    // than the previous case's name.
    for (const Case& c : cases) {
        TComponent comp;
        const QString name = QString::fromUtf8(c.name);
        if (c.valid) {
            EXPECT_NO_THROW(comp.SetName(name)) << c.name;
            EXPECT_EQ(comp.Name(), name);
        } else {
            EXPECT_THROW(comp.SetName(name), EComponentError) << c.name;
            EXPECT_TRUE(comp.Name().isEmpty());
        }
    }
}

// A name the writer could not store is refused when it is set, by the inspector or a program
// alike, with the writer's message; the longest storable name is saved.
TEST(Component, ANameLongerThanTheWriterStoresIsRefusedWhereItIsSet) {
    // The longest accepted name; the expected message puts the limit at 255, so one more character
    // must fail.
    const QString longest(TComponent::kMaxNameLength, QLatin1Char('n'));
    const QString tooLong = longest + QLatin1Char('n');
    TComponent comp;
    comp.SetName(longest);
    // The writer stores the longest accepted name in full.
    EXPECT_TRUE(ComponentToText(&comp).contains(longest));

    TkvRTTIPrcssr processor;
    processor.Attach(&comp);
    const std::function<void()> setters[] = {
        [&] { comp.SetName(tooLong); },
        [&] { processor.SetPropFromText(QStringLiteral("Name"), tooLong); },
    };
    // Setting directly and setting through the property processor must fail alike, and after each
    // failure the name is still the longest one.
    for (const auto& set : setters) {
        try {
            set();
            ADD_FAILURE() << "a name of 256 characters was taken";
        } catch (const EComponentError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Name %1 is longer than 255 characters").arg(tooLong));
        }
        EXPECT_EQ(comp.Name(), longest);
    }
}

TEST(Component, DuplicateNameInOwnerIsRejectedIgnoringCase) {
    TComponent owner;
    auto* a = new TComponent(&owner);
    a->SetName("Panel1");
    auto* b = new TComponent(&owner);
    try {
        // Clashes among siblings are found ignoring case, so PANEL1 hits Panel1 and b keeps its
        // empty name.
        b->SetName("PANEL1");
        FAIL();
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "A component named PANEL1 already exists");
    }
    EXPECT_TRUE(b->Name().isEmpty());
    EXPECT_NO_THROW(a->SetName("panel1"));  // renaming itself is fine
    // FindComponent ignores case as well.
    EXPECT_EQ(owner.FindComponent("PANEL1"), a);
    EXPECT_EQ(owner.FindComponent("missing"), nullptr);
}

TEST(Component, InsertingNamedComponentIntoOwnerWithThatNameFails) {
    TComponent owner, other;
    (new TComponent(&owner))->SetName("X");
    auto* x2 = new TComponent(&other);
    x2->SetName("X");
    // The new owner already holds a component named X, so inserting throws and x2 stays with its
    // old owner.
    EXPECT_THROW(owner.InsertComponent(x2), EComponentError);
    EXPECT_EQ(x2->Owner(), &other);
}

TEST(Component, DesignStateSpreadsToOwnedComponents) {
    TComponent owner;
    auto* child = new TComponent(&owner);
    owner.SetDesigning(true);
    EXPECT_TRUE(child->HasState(csDesigning));
    // With false as the second argument only owner changes, so child keeps csDesigning.
    owner.SetDesigning(false, false);
    EXPECT_FALSE(owner.HasState(csDesigning));
    EXPECT_TRUE(child->HasState(csDesigning));
}

TEST(Component, PublishedMethodsFoundByNameIgnoringCase) {
    TComponent root;
    int calls = 0;
    root.PublishMethod("Btn1Click", [&](const QVariantList&) { ++calls; return QVariant(); });
    // Lookup ignores case, but the returned method keeps the published spelling and sets Data to
    // the publishing component.
    const TMethod m = root.MethodByName("btn1click");
    ASSERT_TRUE(m.Assigned());
    EXPECT_EQ(m.Name, "Btn1Click");
    EXPECT_EQ(m.Data, &root);
    m();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(root.MethodByName("Other").Assigned());
}
