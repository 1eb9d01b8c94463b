/*
 * Tests the read-only mode of TkvComboBox, which hides the box behind a read-only line edit kept
 * in step with its text, bounds and visibility. It also checks that at design time ReadOnly is
 * only recorded, and how wide the drop-down list opens. The fixture places a combo holding three
 * items on a shown form.
 */
#include "controls/Form.h"
#include "controls/KvComboBox.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

class KvComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        combo = new TkvComboBox(&form);
        combo->SetParent(&form);
        combo->SetBounds(10, 20, 120, 24);
        combo->Items()->SetText(QStringLiteral("alpha\nbeta\ngamma"));
        form.Widget()->show();
    }
    TForm form;
    TkvComboBox* combo = nullptr;
};

}  // namespace

TEST_F(KvComboBoxTest, ReadOnlyCoversTheBoxWithAnEditOfTheSameText) {
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), QStringLiteral("beta"));
    combo->SetReadOnly(true);
    QLineEdit* edit = combo->ReadOnlyEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), QStringLiteral("beta"));
    // The edit takes exactly the bounds given by SetBounds(10, 20, 120, 24).
    EXPECT_EQ(edit->geometry(), QRect(10, 20, 120, 24));
    EXPECT_FALSE(combo->isVisible());
    EXPECT_TRUE(combo->Visible());  // the program still sees it visible

    combo->SetText(QStringLiteral("gamma"));
    EXPECT_EQ(edit->text(), QStringLiteral("gamma"));
    // While read-only, Visible changes go to the edit, because the combo itself stays hidden.
    combo->SetVisible(false);
    EXPECT_FALSE(edit->isVisible());
    combo->SetVisible(true);
    EXPECT_TRUE(edit->isVisible());

    combo->SetReadOnly(false);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_FALSE(edit->isVisible());
}

TEST_F(KvComboBoxTest, AtDesignTimeReadOnlyIsOnlyStored) {
    combo->SetDesigning(true);
    combo->SetReadOnly(true);
    EXPECT_TRUE(combo->ReadOnly());
    EXPECT_EQ(combo->ReadOnlyEdit(), nullptr);
    EXPECT_TRUE(combo->isVisible());
}

TEST_F(KvComboBoxTest, TheListOpensAsWideAsItsWidestItem) {
    const QString wide = QStringLiteral("a much longer item than the box is wide");
    combo->Items()->Add(wide);
    // The drop-down width is the widest item's text advance plus 10 pixels. With only "a" left, it
    // falls back to the box's own width.
    EXPECT_EQ(combo->DropDownWidth(), QFontMetrics(combo->font()).horizontalAdvance(wide) + 10);
    combo->Items()->SetText(QStringLiteral("a"));
    EXPECT_EQ(combo->DropDownWidth(), combo->width());  // never narrower than the box
}
