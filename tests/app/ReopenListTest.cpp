/*
 * Checks the list of recently used files. Push puts new entries on top; paths under the
 * application folder are stored relative to it, and duplicates are matched case-sensitively. The
 * list has a fixed capacity: Append adds at the end only while there is room, and Merge asks its
 * predicate only while room remains.
 */
#include "app/ReopenList.h"
#include "kernel/StoredPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(ReopenListTest, PushPutsNewPathsOnTopStoredRelativeToTheApplication) {
    TReopenList list;
    // This path is stored as "examples/plant.vpr". Pushing the same stored form again does not
    // move it, which is why it ends up last.
    list.Push(AppDirectory() + "examples/plant.vpr");
    list.Push("/home/user/a.vgr");
    list.Push("examples/plant.vpr");  // already there, as stored
    list.Push("/home/user/A.vgr");    // letter case makes another entry
    EXPECT_EQ(list.Entries(), QStringList({"/home/user/A.vgr", "/home/user/a.vgr", "examples/plant.vpr"}));
}

TEST(ReopenListTest, AFullListDropsItsLastEntryAndTakesNoMoreAppendedOnes) {
    TReopenList list;
    // Once the list is full, Append ignores further entries, so the last entry is the (kCapacity -
    // 1)th one appended.
    for (int i = 0; i < TReopenList::kCapacity + 2; ++i) list.Append(QString("/g%1.vgr").arg(i));
    EXPECT_EQ(list.Entries().size(), TReopenList::kCapacity);
    EXPECT_EQ(list.Entries().last(), QString("/g%1.vgr").arg(TReopenList::kCapacity - 1));

    TReopenList pushed;
    // Pushing fills the list newest first. One more push drops the oldest, "/g0.vgr", and leaves
    // "/g1.vgr" last.
    for (int i = 0; i < TReopenList::kCapacity; ++i) pushed.Push(QString("/g%1.vgr").arg(i));
    pushed.Push("/new.vgr");
    EXPECT_EQ(pushed.Entries().size(), TReopenList::kCapacity);
    EXPECT_EQ(pushed.Entries().first(), "/new.vgr");
    EXPECT_EQ(pushed.Entries().last(), "/g1.vgr");
}

TEST(ReopenListTest, MergingAListOfAnyLengthKeepsTheCapacityAndAsksOnlyWhileThereIsRoom) {
    TReopenList list;
    list.Push("/kept.vgr");
    QStringList paths;
    // Even indices give "/open.vgr", which the predicate rejects, and odd indices give
    // "/g<i>.vgr". Only kCapacity - 1 slots are left after "/kept.vgr". Filling them needs 2 *
    // (kCapacity - 1) paths, and the last one taken is "/g<2 * kCapacity - 3>.vgr".
    for (int i = 0; i < 200000; ++i) paths << (i % 2 ? QString("/g%1.vgr").arg(i) : QString("/open.vgr"));
    int asked = 0;
    list.Merge(paths, [&](const QString& path) {
        ++asked;
        return path == "/open.vgr";
    });
    ASSERT_EQ(list.Entries().size(), TReopenList::kCapacity);
    EXPECT_EQ(list.Entries().first(), "/kept.vgr");
    EXPECT_EQ(list.Entries().at(1), "/g1.vgr");
    EXPECT_EQ(list.Entries().last(), QString("/g%1.vgr").arg(2 * TReopenList::kCapacity - 3));
    EXPECT_EQ(asked, 2 * (TReopenList::kCapacity - 1)) << "a full list asks nothing more";
}

TEST(ReopenListTest, AppendSkipsKnownEntriesAndOpenGraphs) {
    TReopenList list;
    // Paths the IsOpenGraph predicate accepts are skipped, and so is the repeated "/a.vgr".
    list.IsOpenGraph = [](const QString& path) { return path == "/open.vgr"; };
    for (const char* path : {"/a.vgr", "/open.vgr", "/b.vpr", "/a.vgr"}) list.Append(path);
    EXPECT_EQ(list.Entries(), QStringList({"/a.vgr", "/b.vpr"}));
}

}  // namespace
