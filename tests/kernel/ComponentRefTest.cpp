/*
 * Tests TComponentRef and TFreeWatcher. TComponentRef is a pointer that clears itself when its
 * component is destroyed, either directly or through its owner. TFreeWatcher calls back once for
 * each watched component as that component is freed. The cases are reassignment, copying, moving,
 * vector growth, references destroyed before their targets, and a callback that frees another
 * watched component. Each of these must leave the component's set of watchers consistent.
 */
#include "kernel/Component.h"
#include "kernel/ComponentRef.h"
#include "kernel/FreeWatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

TEST(ComponentRef, ClearsWhenItsComponentIsFreed) {
    auto* target = new TComponent;
    TComponentRef<TComponent> ref(target);
    EXPECT_EQ(ref.Get(), target);
    delete target;
    // The deletion notifies the reference, which then reads null and converts to false.
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(ref);
}

TEST(ComponentRef, ClearsWhenTheOwnerFreesItsComponent) {
    auto* owner = new TComponent;
    auto* child = new TComponent(owner);
    TComponentRef<TComponent> toChild(child);
    TComponentRef<TComponent> toOwner(owner);
    // Deleting the owner also frees its child, and both references clear.
    delete owner;
    EXPECT_EQ(toChild.Get(), nullptr);
    EXPECT_EQ(toOwner.Get(), nullptr);
}

TEST(ComponentRef, ReassignedReferenceNoLongerWatchesTheOldComponent) {
    auto* oldTarget = new TComponent;
    auto* newTarget = new TComponent;
    TComponentRef<TComponent> ref(oldTarget);
    ref = newTarget;
    // After reassignment the old target is no longer watched, so deleting it leaves the reference
    // alone.
    delete oldTarget;
    EXPECT_EQ(ref.Get(), newTarget);
    // Assigning nullptr stops the watching, so the later delete has nothing to clear.
    ref = nullptr;
    delete newTarget;
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(ComponentRef, CopiesReferToTheSameComponentAndEachClears) {
    auto* target = new TComponent;
    auto* other = new TComponent;
    TComponentRef<TComponent> original(target);
    TComponentRef<TComponent> copied(original);
    TComponentRef<TComponent> assigned(other);
    // Copy-assignment drops the watch on other and takes up target. Every copy is registered on
    // its own.
    assigned = original;
    EXPECT_EQ(copied.Get(), target);
    EXPECT_EQ(assigned.Get(), target);
    delete other;  // no longer watched by the reassigned copy
    EXPECT_EQ(assigned.Get(), target);
    delete target;
    // One deletion clears all three references.
    for (const auto* ref : {&original, &copied, &assigned}) EXPECT_EQ(ref->Get(), nullptr);
}

TEST(ComponentRef, MoveLeavesTheSourceEmptyAndTheTargetWatched) {
    auto* target = new TComponent;
    TComponentRef<TComponent> source(target);
    TComponentRef<TComponent> moved(std::move(source));
    // The moved-from reference reads null; only the moved-to one is still registered with the
    // component.
    EXPECT_EQ(source.Get(), nullptr);
    EXPECT_EQ(moved.Get(), target);
    TComponentRef<TComponent> assigned;
    assigned = std::move(moved);
    EXPECT_EQ(moved.Get(), nullptr);
    EXPECT_EQ(assigned.Get(), target);
    delete target;
    EXPECT_EQ(assigned.Get(), nullptr);
}

TEST(ComponentRef, ReferencesInAGrowingVectorStayWatched) {
    std::vector<std::unique_ptr<TComponent>> targets;
    std::vector<TComponentRef<TComponent>> refs;
    for (int i = 0; i < 20; ++i) {  // growth moves every reference
        targets.push_back(std::make_unique<TComponent>());
        // The references are built in place; each reallocation moves them, and every move must
        // carry its registration along.
        refs.emplace_back(targets.back().get());
    }
    targets[3].reset();
    targets[17].reset();
    // Slots 3 and 17 read null in both vectors, and every other reference still points at its own
    // component.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(refs[i].Get(), targets[i].get()) << i;
}

TEST(ComponentRef, ReferenceGoneBeforeItsComponentLeavesNothingBehind) {
    auto* target = new TComponent;
    auto first = std::make_unique<TComponentRef<TComponent>>(target);
    TComponentRef<TComponent> middle(target);
    auto last = std::make_unique<TComponentRef<TComponent>>(target);
    // Destroying the first and last references must unregister them, so the deletion touches only
    // the middle one.
    first.reset();
    last.reset();
    delete target;  // only the middle reference is left to clear
    EXPECT_EQ(middle.Get(), nullptr);
}

TEST(FreeWatcher, CallsBackOnceForEachFreedComponent) {
    std::vector<TComponent*> freed;
    TFreeWatcher watcher([&](TComponent* c) { freed.push_back(c); });
    auto* a = new TComponent;
    auto* b = new TComponent;
    watcher.Watch(a);
    watcher.Watch(a);  // watching twice still calls back once
    watcher.Watch(b);
    // Watching nullptr is ignored, and watching a twice counts once, so Count is 2.
    watcher.Watch(nullptr);
    EXPECT_EQ(watcher.Count(), 2);
    delete a;
    EXPECT_EQ(freed, std::vector<TComponent*>{a});
    // A component that has been called back for is no longer watched, and Count drops accordingly.
    EXPECT_FALSE(watcher.Watches(a));
    delete b;
    EXPECT_EQ(freed, (std::vector<TComponent*>{a, b}));
    EXPECT_EQ(watcher.Count(), 0);
}

TEST(FreeWatcher, UnwatchedComponentAndGoneWatcherAreSilent) {
    int calls = 0;
    auto* unwatched = new TComponent;
    auto* outlived = new TComponent;
    {
        TFreeWatcher watcher([&](TComponent*) { ++calls; });
        watcher.Watch(unwatched);
        watcher.Watch(outlived);
        // Unwatching before the delete means no callback.
        watcher.Unwatch(unwatched);
        delete unwatched;
    }
    // The watcher is already gone here, so it must have unregistered from outlived when it was
    // destroyed.
    delete outlived;
    EXPECT_EQ(calls, 0);
}

TEST(FreeWatcher, CallbackMayFreeAnotherWatchedComponent) {
    auto* first = new TComponent;
    auto* second = new TComponent;
    std::vector<TComponent*> freed;
    // The callback for first deletes second while the watcher is still calling back, so the
    // watcher must cope with its set changing under it.
    TFreeWatcher watcher([&](TComponent* c) {
        freed.push_back(c);
        if (c == first) delete second;
    });
    watcher.Watch(first);
    watcher.Watch(second);
    delete first;
    // Both callbacks run, first then second, and nothing is left watched.
    EXPECT_EQ(freed, (std::vector<TComponent*>{first, second}));
    EXPECT_EQ(watcher.Count(), 0);
}
