/*
 * Checks the order in which TkvObjsList calls its hooks, using a subclass that logs each hook's
 * name. Single additions and deletions each end with Changed, while SetCount reports Changed once,
 * after all of its additions or deletions.
 */
#include "props/ObjsList.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Records the hooks in the order the list calls them.
class TRecordingList : public TkvObjsList<int> {
public:
    QStringList Calls;

protected:
    // Each new item holds the list's count before it is added, so items read 0, 1, … in the order
    // they were added, and the tests can tell which item sits where.
    std::unique_ptr<int> CreateItem() override {
        Calls.append("CreateItem");
        return std::make_unique<int>(Count());
    }
    void BeforeAdd(int*) override { Calls.append("BeforeAdd"); }
    void AfterAdd(int*) override { Calls.append("AfterAdd"); }
    void BeforeDelete(int*) override { Calls.append("BeforeDelete"); }
    void AfterDelete() override { Calls.append("AfterDelete"); }
    void Changed() override { Calls.append("Changed"); }
};

TEST(ObjsList, SingleChangesAreEachFollowedByChanged) {
    TRecordingList list;
    list.AddNew();
    list.Delete(0);
    EXPECT_EQ(list.Calls, QStringList({"CreateItem", "BeforeAdd", "AfterAdd", "Changed", "BeforeDelete",
                                       "AfterDelete", "Changed"}));
}

TEST(ObjsList, SetCountTellsChangedOnceAtItsEnd) {
    TRecordingList list;
    list.SetCount(2);
    EXPECT_EQ(list.Calls.count("Changed"), 1);
    EXPECT_EQ(list.Calls.last(), "Changed");
    EXPECT_EQ(*list.Items(1), 1);
    list.Calls.clear();
    list.SetCount(0);
    EXPECT_EQ(list.Calls, QStringList({"BeforeDelete", "AfterDelete", "BeforeDelete", "AfterDelete", "Changed"}));
}

}  // namespace
