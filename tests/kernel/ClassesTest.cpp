/*
 * Tests the class registry, the ordered list TklList and TCollection. Registry lookups ignore
 * case; an unknown name gives nullptr from Find and an exception from Get. The class factory hands
 * new components to the owner it is given. TklList keeps equal keys in arrival order and calls its
 * insert and delete callbacks. TCollection renumbers items when they move and turns changes made
 * inside BeginUpdate/EndUpdate into one update notification.
 */
#include "kernel/ClassInfo.h"
#include "kernel/Collection.h"
#include "kernel/Component.h"
#include "kernel/Exceptions.h"
#include "kernel/KlList.h"
#include "kernel/Strings.h"

#include <gtest/gtest.h>

TEST(ClassRegistry, FindsClassesIgnoringCaseAndNamesUnknownOnes) {
    EXPECT_EQ(ClassRegistry::Find("tstringlist"), TStringList::StaticClass());
    EXPECT_EQ(ClassRegistry::Get("TCOMPONENT"), TComponent::StaticClass());
    // Find reports an unknown name with nullptr, while Get throws EClassNotFound whose message
    // names the class asked for.
    EXPECT_EQ(ClassRegistry::Find("TNoSuch"), nullptr);
    try {
        ClassRegistry::Get("TNoSuch");
        FAIL();
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TNoSuch not found");
    }
    // The names are expected in case-insensitive order, the same case rule the lookups above
    // follow.
    const QStringList names = ClassRegistry::Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    }));
    EXPECT_TRUE(names.contains("TCollection"));
}

TEST(ClassRegistry, FactoryCreatesOwnedInstancesAndRefusesAbstractClasses) {
    TComponent owner;
    // Passing an owner makes the owner hold the new instance, so ComponentCount rises to 1 and the
    // owner frees it at scope end; that is why nothing deletes it here.
    TPersistent* made = ClassRegistry::Get("TComponent")->Create(&owner);
    ASSERT_NE(dynamic_cast<TComponent*>(made), nullptr);
    EXPECT_EQ(owner.ComponentCount(), 1);
    // TStrings is registered but cannot be instantiated, and the factory reports that with the
    // same EClassNotFound used for unknown names.
    EXPECT_THROW(ClassRegistry::Get("TStrings")->Create(), EClassNotFound);
    // Without an owner the caller owns the result, hence the unique_ptr.
    std::unique_ptr<TPersistent> list(ClassRegistry::Get("TStringList")->Create());
    EXPECT_EQ(list->ClassName(), "TStringList");
    EXPECT_TRUE(list->InheritsFrom(TStrings::StaticClass()));
    EXPECT_FALSE(list->InheritsFrom(TComponent::StaticClass()));
}

TEST(Persistent, AssigningUnrelatedClassesNamesBoth) {
    TStringList list;
    TComponent comp;
    try {
        // Assigning from a class with no conversion throws EConvertError, and its message names
        // the source class first and the target class second.
        list.Assign(&comp);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TComponent to a TStringList");
    }
}

TEST(KlList, OrderedInsertionIsStable) {
    struct Obj {
        int id;
        int serial;
        bool operator==(const Obj& o) const { return id == o.id && serial == o.serial; }
    };
    // The ordering function works like a comparator: negative, zero or positive from the id
    // difference. With it set, Add keeps the list sorted.
    TklList<Obj> list([](const Obj& a, const Obj& b) { return a.id - b.id; });
    int serial = 0;
    // Ids 5, 2, 9, 2 get serials 0 to 3. The expected {2,1},{2,3},{5,0},{9,2} shows the second 2
    // placed after the first, so an equal item goes behind the equal items already there.
    for (int id : {5, 2, 9, 2}) list.Add({id, serial++});
    std::vector<std::pair<int, int>> got;
    for (const Obj& o : list) got.emplace_back(o.id, o.serial);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{2, 1}, {2, 3}, {5, 0}, {9, 2}}));

    // Appending the same items and sorting once gives the same order.
    TklList<Obj> appended([](const Obj& a, const Obj& b) { return a.id - b.id; });
    serial = 0;
    // Insert at Count appends without regard to order, leaving 5, 2, 9, 2, which is why IsSorted
    // is false.
    for (int id : {5, 2, 9, 2}) appended.Insert(appended.Count(), {id, serial++});
    EXPECT_FALSE(appended.IsSorted());
    appended.Sort();
    EXPECT_TRUE(appended.IsSorted());
    // This holds only if Sort is stable: both lists must show the 2s with serials 1 then 3.
    EXPECT_EQ(appended.Items(), list.Items());
}

TEST(KlList, CapacityAndCallbacks) {
    // No ordering function and a capacity of 2.
    TklList<int> list({}, 2);
    std::vector<int> inserted, deleted;
    list.OnInsert = [&](const int& v) { inserted.push_back(v); };
    list.OnDelete = [&](const int& v) { deleted.push_back(v); };
    EXPECT_EQ(list.Add(7), 0);
    EXPECT_EQ(list.Add(3), 1);  // no ordering function: appended
    // A third Add goes past the capacity, so it returns -1 instead of an index and fires no
    // OnInsert; inserted stays {7, 3}.
    EXPECT_EQ(list.Add(1), -1);
    // Move takes 3 from index 1 to the front without firing either callback, as the recorded
    // vectors below show.
    list.Move(1, 0);
    EXPECT_EQ(list.Items(), (std::vector<int>{3, 7}));
    // Remove returns the index where the value was found; after the move, 7 sits at index 1.
    EXPECT_EQ(list.Remove(7), 1);
    EXPECT_EQ(list.Remove(42), -1);
    // Only one item remains, so index 3 is out of range and At throws rather than returning.
    EXPECT_THROW(list.At(3), EListError);
    EXPECT_EQ(inserted, (std::vector<int>{7, 3}));
    EXPECT_EQ(deleted, (std::vector<int>{7}));
}

TEST(KlList, RemoveAllTakesEveryEqualItemInOnePassKeepingTheOrder) {
    TklList<int> list;
    std::vector<int> deleted;
    for (int v : {0, 4, 0, 0, 5, 0}) list.Add(v);
    // The callback is attached after filling, so only removals are recorded.
    list.OnDelete = [&](const int& v) { deleted.push_back(v); };
    // The four zeros are removed while the order of 4 and 5 is kept, and OnDelete runs once per
    // removed item. The second call finds nothing and returns 0.
    EXPECT_EQ(list.RemoveAll(0), 4);
    EXPECT_EQ(list.Items(), (std::vector<int>{4, 5}));
    EXPECT_EQ(deleted, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(list.RemoveAll(0), 0);
}

TEST(Collection, ItemsAddDeleteMoveAndUpdateBrackets) {
    // The collection takes its item class and a factory that builds each item already bound to the
    // collection.
    TCollection coll(TCollectionItem::StaticClass(), [](TCollection* c) { return new TCollectionItem(c); });
    int updates = 0;
    coll.OnUpdate = [&](TCollection*, TCollectionItem*) { ++updates; };
    TCollectionItem* a = coll.Add();
    TCollectionItem* b = coll.Add();
    // Insert(0) puts c before a and b, giving c, a, b, so b is at index 2.
    TCollectionItem* c = coll.Insert(0);
    EXPECT_EQ(coll.Items(0), c);
    EXPECT_EQ(b->Index(), 2);
    // SetIndex(0) moves b to the front: b, c, a.
    b->SetIndex(0);
    EXPECT_EQ(coll.Items(0), b);
    // IDs follow creation order starting at 0 and do not change with position, so a keeps ID 0
    // even though it now sits at index 2.
    EXPECT_EQ(a->ID(), 0);
    EXPECT_EQ(coll.FindItemID(c->ID()), c);
    const int before = updates;
    // Inside the bracket, both the Delete and the direct delete change the collection, yet only
    // one OnUpdate is expected, at EndUpdate.
    coll.BeginUpdate();
    // In the order b, c, a, index 1 is c.
    coll.Delete(1);
    delete a;  // an item freed directly leaves its collection
    coll.EndUpdate();
    EXPECT_EQ(updates, before + 1);
    ASSERT_EQ(coll.Count(), 1);
    EXPECT_EQ(coll.Items(0), b);
    // Items checks its index and throws EListError past the end.
    EXPECT_THROW(coll.Items(4), EListError);
}
