/*
 * Checks the application message table: a named TkvStringList filled from DefaultAppMessages and
 * then sorted, whose TAppMsg values index its name=text lines. It also covers text lookup,
 * composed file-step messages, and the file of keys with positions.
 */
#include "services/AppMessages.h"
#include "services/StringListComponent.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The message table as the main window holds it.
TkvStringList* NewTable(TComponent* owner) {
    auto* table = new TkvStringList(owner);
    table->SetName("kvStrLst_AppMsgs");
    table->Strings()->SetStrings(DefaultAppMessages());
    // Sorted is set after the strings are filled, so a sort that moved any line would break the
    // index constants checked below.
    table->SetSorted(true);
    return table;
}

}  // namespace

TEST(AppMessages, TableIsSortedAndConstantsMatchPositions) {
    TComponent owner;
    TkvStringList* table = NewTable(&owner);
    ASSERT_EQ(table->Strings()->Count(), kAppMsgCount);
    // Sorting must not have moved anything: the built-in order is the sorted order.
    EXPECT_EQ(table->Strings()->ToStringList(), DefaultAppMessages());
    struct Case {
        TAppMsg msg;
        const char* key;
    };
    const Case cases[] = {{TAppMsg::Msg_Canceled, "__Msg_Canceled"},
                          {TAppMsg::Msg_OK, "__Msg_OK"},
                          {TAppMsg::Msg_CantWriteToFile, "_Msg_CantWriteToFile"},
                          {TAppMsg::Msg_FileLoading, "_Msg_FileLoading"},
                          {TAppMsg::Term_Graph, "_Term_Graph"},
                          {TAppMsg::Title_GEEntitiesPrologFile, "_Title_GEEntitiesPrologFile"},
                          {TAppMsg::yMsg_STOPSESSION, "_yMsg_STOPSESSION"}};
    // Each TAppMsg cast to int is the line index of its key; the double-underscore keys come
    // before the single-underscore ones.
    for (const Case& c : cases) EXPECT_EQ(table->Strings()->Names(static_cast<int>(c.msg)), c.key);
    // Every name is found at its own index, so no key appears earlier under the same name.
    for (int i = 0; i < kAppMsgCount; ++i)
        EXPECT_EQ(table->Strings()->IndexOfName(table->Strings()->Names(i)), i) << i;
}

TEST(AppMessages, TextsAndFileSteps) {
    TComponent owner;
    TkvStringList* table = NewTable(&owner);
    EXPECT_EQ(AppMsg(*table->Strings(), TAppMsg::Msg_OK), "OK");
    EXPECT_EQ(AppMsg(*table->Strings(), TAppMsg::yMsg_STARTSESSION), "START SESSION");
    // The file-step text joins the step message, the term and the path, and ends with three dots.
    EXPECT_EQ(FileStepText(*table->Strings(), TAppMsg::Msg_FileLoading, TAppMsg::Term_Project, "C:\\work\\plant.vpr"),
              "Loading project-file C:\\work\\plant.vpr...");
    // A line without an equals sign gives empty text. Msg_OK, at position 2 in the keys file, lies
    // past this one-line list and also gives empty text.
    TStringList broken;
    broken.Add("noequals");
    EXPECT_EQ(AppMsg(broken, TAppMsg::Msg_Canceled), "");
    EXPECT_EQ(AppMsg(broken, TAppMsg::Msg_OK), "");
}

TEST(AppMessages, KeysWithPositionsAid) {
    TComponent owner;
    TkvStringList* table = NewTable(&owner);
    QTemporaryDir dir;
    table->WriteKeysWithPositions(dir.filePath("keys.txt"));
    TStringList lines;
    lines.LoadFromFile(dir.filePath("keys.txt"));
    ASSERT_EQ(lines.Count(), kAppMsgCount);
    // Each line indents and pads the key, then ends with "=", the position and a semicolon.
    EXPECT_EQ(lines[2], "   __Msg_OK                           =   2;");
}
