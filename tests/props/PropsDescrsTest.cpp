/*
 * Tests the property descriptor store, which keeps a list of records per class entry, keyed by
 * property name, each with an alternate name, a hint and a visibility flag. Names are kept sorted
 * by raw bytes but looked up without regard to letter case. The store is read from and written to
 * XML files with a QTRX root. A missing file changes nothing, and a bad file raises an error
 * naming the file while the earlier contents stay. Import copies records into another class's
 * entry, but only for properties that registered class has under exactly the same name.
 */
#include "PropsTestObject.h"

#include "kernel/Exceptions.h"
#include "props/PropsDescrs.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Record names of one class entry, in stored order.
QStringList Names(const TkvPropsDescrs& descriptors, int cls) {
    QStringList names;
    for (int i = 0; i < descriptors.RecordCount(cls); ++i) names << descriptors.Record(cls, i).Name;
    return names;
}

// Wraps class elements in the XML declaration and the QTRX and classes elements the loader reads.
QByteArray Frame(const QByteArray& classes) { return "<?xml version=\"1.0\"?><QTRX><classes>" + classes + "</classes></QTRX>"; }

TEST(PropsDescrs, RecordsSortByTheirBytesAndAreFoundIgnoringLetterCase) {
    TkvPropsDescrs descriptors;
    const int node = descriptors.AddClass("TkvGENode");
    for (const char* name : {"caption", "Caption", "AbsX", "_Running", "Zeta", "Alpha", "Яблоко"})
        descriptors.AddProp(node, QString::fromUtf8(name));
    // Byte order puts capitals before '_' (0x5F) and '_' before lower case, so Zeta < _Running <
    // caption. The UTF-8 Cyrillic name sorts last. "Caption" adds no record because it matches
    // "caption" when case is ignored.
    EXPECT_EQ(Names(descriptors, node), (QStringList{"AbsX", "Alpha", "Zeta", "_Running", "caption", "Яблоко"}));
    EXPECT_EQ(descriptors.AddProp(node, "ALPHA"), 1) << "an existing record is answered, not doubled";
    EXPECT_EQ(descriptors.FindProp(node, "CAPTION"), 4);
    EXPECT_EQ(descriptors.FindProp(node, "Missing"), -1);
    EXPECT_EQ(descriptors.FindDescr("tkvgenode", "absx"), &descriptors.Record(node, 0));
    EXPECT_EQ(descriptors.FindDescr("TkvGELink", "AbsX"), nullptr);

    const TkvPropDescrRec& fresh = descriptors.Record(node, 0);
    EXPECT_TRUE(fresh.AlterName.isEmpty());
    EXPECT_TRUE(fresh.Hint.isEmpty());
    EXPECT_TRUE(fresh.Visible);

    // Class entries are not merged by case, so a second entry at index 1 is made, and lookups
    // answer the first.
    const int again = descriptors.AddClass("TKVGENODE");
    EXPECT_EQ(again, 1) << "a second entry for a class is made";
    EXPECT_EQ(descriptors.FindClassDescr("TkvGENode"), node) << "the first entry answers";
    EXPECT_THROW(descriptors.Record(node, 99), EListError);
    EXPECT_THROW(descriptors.RecordCount(5), EListError);
}

TEST(PropsDescrs, FilesReadTheirAttributesWithDefaultsAndWriteBackAlike) {
    TTempFolder folder;
    // Only a checked value of "0" hides a record, so "no" leaves AbsY visible. &#10; becomes a
    // newline in the hint. Child elements are read whatever their tag, and the lowercase tkvgenode
    // element becomes a third class entry.
    const QString file = folder.Write(
        "descriptors.vpd",
        Frame("<c name=\"TkvGENode\"><p name=\"Caption\" checked=\"0\"/><p name=\"AbsX\" altername=\"Left\" "
              "hint=\"Where the node stands&#10;from the left\" checked=\"1\"/><p name=\"AbsY\" checked=\"no\"/></c>"
              "<anything name=\"TkvGELink\"><x name=\"Hint\" altername=\"Tip\"/></anything>"
              "<c name=\"tkvgenode\"><p name=\"AbsY\" checked=\"0\"/></c>"));
    TkvPropsDescrs descriptors;
    descriptors.LoadFromFile(file);
    ASSERT_EQ(descriptors.ClassCount(), 3);
    const TkvPropDescrRec* caption = descriptors.FindDescr("TkvGENode", "Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->Visible);
    EXPECT_EQ(caption->AlterName, "");
    const TkvPropDescrRec* absX = descriptors.FindDescr("TkvGENode", "AbsX");
    EXPECT_EQ(absX->AlterName, "Left");
    EXPECT_EQ(absX->Hint, "Where the node stands\nfrom the left");
    EXPECT_TRUE(descriptors.FindDescr("TkvGENode", "AbsY")->Visible) << "only \"0\" hides; the later entry is not asked";
    EXPECT_EQ(descriptors.FindDescr("TkvGELink", "hint")->AlterName, "Tip");

    // The saved file must load back with the same class names, record names and attributes, entry
    // by entry.
    const QString saved = folder.Path("saved.vpd");
    descriptors.SaveToFile(saved);
    TkvPropsDescrs again;
    again.LoadFromFile(saved);
    ASSERT_EQ(again.ClassCount(), 3);
    for (int cls = 0; cls < 3; ++cls) {
        EXPECT_EQ(again.ClassName(cls), descriptors.ClassName(cls));
        ASSERT_EQ(Names(again, cls), Names(descriptors, cls));
        for (int i = 0; i < again.RecordCount(cls); ++i) {
            EXPECT_EQ(again.Record(cls, i).AlterName, descriptors.Record(cls, i).AlterName);
            EXPECT_EQ(again.Record(cls, i).Hint, descriptors.Record(cls, i).Hint);
            EXPECT_EQ(again.Record(cls, i).Visible, descriptors.Record(cls, i).Visible);
        }
    }
}

TEST(PropsDescrs, AMissingFileChangesNothingAndABadOneIsAnErrorThatKeepsTheContents) {
    TTempFolder folder;
    TkvPropsDescrs descriptors;
    descriptors.AddProp(descriptors.AddClass("TkvGENode"), "Caption");
    descriptors.LoadFromFile(folder.Path("none.vpd"));
    EXPECT_EQ(descriptors.ClassCount(), 1);

    // Each file is rejected for a different reason: broken XML, a root other than QTRX, and a DTD
    // that declares entities. The message must name the reason and the file.
    const struct {
        const char* name;
        QByteArray content;
        const char* message;
    } rows[] = {
        {"not XML", "<QTRX><classes>", "Invalid XML"},
        {"another root", "<?xml version=\"1.0\"?><other/>", "QTRX"},
        {"entities", "<?xml version=\"1.0\"?><!DOCTYPE QTRX [<!ENTITY a \"aaaa\">]><QTRX/>", "entit"},
    };
    for (const auto& row : rows) {
        const QString file = folder.Write("bad.vpd", row.content);
        try {
            descriptors.LoadFromFile(file);
            ADD_FAILURE() << row.name << ": no error";
        } catch (const EPropsDescrsError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(row.message), Qt::CaseInsensitive)) << row.name << ": " << e.what();
            EXPECT_TRUE(e.Message().contains(file)) << row.name;
        }
        EXPECT_NE(descriptors.FindDescr("TkvGENode", "Caption"), nullptr) << row.name;
    }
}

// 20000 records are written in reverse order. Sorting is by text, so P10 comes between P1 and P2,
// and "p19999" is still found despite its case.
TEST(PropsDescrs, RecordsReadInAnyOrderAreSortedAndFound) {
    QByteArray records;
    for (int i = 0; i < 20000; ++i) records += "<p name=\"P" + QByteArray::number(19999 - i) + "\" hint=\"h\"/>";
    TTempFolder folder;
    TkvPropsDescrs descriptors;
    descriptors.LoadFromFile(folder.Write("many.vpd", Frame("<c name=\"TkvGENode\">" + records + "</c>")));
    ASSERT_EQ(descriptors.RecordCount(0), 20000);
    EXPECT_EQ(descriptors.Record(0, 0).Name, "P0");
    EXPECT_EQ(descriptors.Record(0, 1).Name, "P1");
    EXPECT_EQ(descriptors.Record(0, 2).Name, "P10");
    EXPECT_EQ(descriptors.Record(0, descriptors.FindProp(0, "p19999")).Name, "P19999");
}

TEST(PropsDescrs, ImportCopiesOnlyTheNamesTheTargetClassHasExactly) {
    TkvPropsDescrs descriptors;
    const int source = descriptors.AddClass("TSource");
    const auto set = [&](const char* name, const char* alter, const char* hint, bool visible) {
        TkvPropDescrRec& record = descriptors.Record(source, descriptors.AddProp(source, name));
        record.AlterName = alter;
        record.Hint = hint;
        record.Visible = visible;
    };
    set("Text", "Words", "what it says", false);
    set("int", "Lower", "", true);
    set("Nowhere", "N", "", true);

    // Of the three source records only Text is copied: "int" differs in case from the registered
    // Int, and Nowhere is not a property. The target entry is created by the import.
    descriptors.ImportProps("TSource", "TPropsTestObject");
    const int target = descriptors.FindClassDescr("TPropsTestObject");
    ASSERT_GE(target, 0);
    EXPECT_EQ(Names(descriptors, target), QStringList{"Text"});
    const TkvPropDescrRec& text = descriptors.Record(target, 0);
    EXPECT_EQ(text.AlterName, "Words");
    EXPECT_EQ(text.Hint, "what it says");
    EXPECT_FALSE(text.Visible);

    // An unknown source entry or an unregistered target class adds no entry, so the count stays at
    // TSource and TPropsTestObject.
    descriptors.ImportProps("TNoEntry", "TPropsTestObject");
    descriptors.ImportProps("TSource", "TNotRegistered");
    EXPECT_EQ(descriptors.ClassCount(), 2);
}

}  // namespace
