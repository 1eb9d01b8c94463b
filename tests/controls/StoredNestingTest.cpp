#include "controls/DataModule.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "kernel/RTTIPrcssrStreaming.h"

#include <gtest/gtest.h>

// A control placed on a control of its own owner is stored inside its parent's block and read
// back owned by that owner and placed on that parent.
TEST(StoredNesting, ControlsOnControlsOfTheirOwnOwnerNestInsideTheirParent) {
    TDataModule module;
    auto* outer = new TPanel(&module);
    outer->SetName(QStringLiteral("Outer"));
    auto* title = new TLabel(&module);
    title->SetName(QStringLiteral("Title"));
    auto* inner = new TPanel(&module);
    inner->SetName(QStringLiteral("Inner"));
    auto* loose = new TLabel(&module);
    loose->SetName(QStringLiteral("Loose"));
    title->SetParent(inner);
    inner->SetParent(outer);
    TPanel foreign;  // a parent the module does not own: its child stays a child of the module
    loose->SetParent(&foreign);

    const QString text = ComponentToText(&module);
    const qsizetype outerAt = text.indexOf(QLatin1String("object Outer")), innerAt = text.indexOf(QLatin1String("object Inner"));
    const qsizetype titleAt = text.indexOf(QLatin1String("object Title")), looseAt = text.indexOf(QLatin1String("object Loose"));
    EXPECT_TRUE(outerAt < innerAt && innerAt < titleAt && titleAt < looseAt) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("      object Title: TLabel"))) << text.toStdString();  // two levels in
    EXPECT_TRUE(text.contains(QLatin1String("\n  object Loose: TLabel"))) << text.toStdString();

    TDataModule read;
    ComponentFromText(text, &read);
    ASSERT_EQ(read.ComponentCount(), 4);
    auto* outer2 = dynamic_cast<TPanel*>(read.FindComponent(QStringLiteral("Outer")));
    auto* inner2 = dynamic_cast<TPanel*>(read.FindComponent(QStringLiteral("Inner")));
    auto* title2 = dynamic_cast<TLabel*>(read.FindComponent(QStringLiteral("Title")));
    ASSERT_TRUE(outer2 && inner2 && title2);
    EXPECT_EQ(inner2->Parent(), outer2);
    EXPECT_EQ(title2->Parent(), inner2);
    EXPECT_EQ(title2->Owner(), &read);
    EXPECT_EQ(ComponentToText(&read), text);
}
