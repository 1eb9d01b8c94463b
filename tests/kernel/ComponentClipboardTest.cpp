/*
 * Tests copying components through the system clipboard. Components copied from one owner paste as
 * new instances into another owner. Their properties carry over, and references between them are
 * rebuilt so they point at the new copies. Plain text on the clipboard makes the paste return
 * false and leaves both the result list and the target empty.
 */
#include "kernel/ComponentClipboard.h"
#include "kernel/RTTIPrcssr.h"
#include "PersistenceSamples.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(ComponentClipboard, CopiedComponentsPasteIntoAnotherContainer) {
    // The sample classes must be registered before the paste can create them from their class
    // names.
    RegisterPersistenceSamples();
    TComponent source;
    auto* button = new TStreamSample(&source);
    button->SetName(QStringLiteral("Button1"));
    button->Caption = QStringLiteral("OK");
    auto* label = new TStreamSample(&source);
    label->SetName(QStringLiteral("Label1"));
    label->Link = button;
    CopyComponentsToClipboard(&source, {button, label});

    TComponent target;
    TkvRTTIPrcssr processor;
    std::vector<TComponent*> pasted;
    ASSERT_TRUE(PasteComponentsFromClipboard(&target, pasted, processor));
    ASSERT_EQ(pasted.size(), 2u);
    auto* pastedButton = dynamic_cast<TStreamSample*>(pasted[0]);
    auto* pastedLabel = dynamic_cast<TStreamSample*>(pasted[1]);
    ASSERT_TRUE(pastedButton && pastedLabel);
    EXPECT_EQ(pastedButton->Owner(), &target);
    EXPECT_EQ(pastedButton->Caption, QStringLiteral("OK"));
    // The link now points at the pasted button, not the original, and the original still belongs
    // to its source owner.
    EXPECT_EQ(pastedLabel->Link, pastedButton);
    EXPECT_EQ(button->Owner(), &source);
}

TEST(ComponentClipboard, OtherClipboardContentPastesNothing) {
    // Text that looks like a component description but sits on the clipboard as plain text is not
    // accepted as copied components.
    QGuiApplication::clipboard()->setText(QStringLiteral("object X: TStreamSample\r\nend"));
    TComponent target;
    TkvRTTIPrcssr processor;
    // The list starts non-empty to show that the paste clears it even when it fails.
    std::vector<TComponent*> pasted{&target};
    EXPECT_FALSE(PasteComponentsFromClipboard(&target, pasted, processor));
    EXPECT_TRUE(pasted.empty());
    EXPECT_EQ(target.ComponentCount(), 0);
}

}  // namespace
