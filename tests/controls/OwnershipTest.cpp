/*
 * Tests the two lifetime links of a control: the owner that frees it and the Qt parent widget that
 * holds it. Deleting either side must keep the component lists, control lists and watchers
 * consistent. A TFreeWatcher records each watched component as it is freed, and QPointer checks
 * confirm that the widgets are really gone. The fixture builds a form that owns a panel and a
 * label, with the label placed on the panel.
 */
#include "controls/DataModule.h"
#include "controls/Form.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/PopupMenu.h"
#include "kernel/Exceptions.h"
#include "kernel/FreeWatcher.h"

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A form owning a container panel and a label placed on that panel.
class OwnershipTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm();
        panel = new TPanel(form);
        panel->SetName("Pnl");
        panel->SetParent(form);
        label = new TLabel(form);
        label->SetName("Lbl");
        label->SetParent(panel);
        watcher.Watch(panel);
        watcher.Watch(label);
    }
    // A test that deleted the form itself sets form to nullptr, which makes this delete do
    // nothing.
    void TearDown() override { delete form; }

    std::vector<TComponent*> gone;
    // The watcher reports each watched component as it is freed, and gone collects them in that
    // order.
    TFreeWatcher watcher{[this](TComponent* component) { gone.push_back(component); }};
    TForm* form = nullptr;
    TPanel* panel = nullptr;
    TLabel* label = nullptr;
};

TEST_F(OwnershipTest, DeletingTheParentWidgetFreesItsChildrenAndTheirOwnerForgetsThem) {
    const QPointer<QWidget> labelWidget(label);
    // Deleting the panel through its QWidget base takes its child label with it. The form's
    // component and control lists then hold neither.
    delete static_cast<QWidget*>(panel);
    EXPECT_TRUE(labelWidget.isNull());
    EXPECT_EQ(form->ComponentCount(), 0);
    EXPECT_EQ(form->ControlCount(), 0);
    EXPECT_EQ(gone.size(), 2u);
}

TEST_F(OwnershipTest, FreeingAControlTakesItOffItsParent) {
    // The label is owned by the form but sits on the panel. Freeing it empties the panel's control
    // list and Qt children, and the form is left owning only the panel.
    delete label;
    EXPECT_EQ(panel->ControlCount(), 0);
    EXPECT_TRUE(panel->children().isEmpty());
    EXPECT_EQ(form->ComponentCount(), 1);
}

TEST_F(OwnershipTest, FreeingTheOwnerFreesItsControlsWhateverTheirParents) {
    const QPointer<QWidget> panelWidget(panel);
    const QPointer<QWidget> labelWidget(label);
    // The owner frees both controls, even though the label sits on the panel rather than on the
    // form.
    delete form;
    form = nullptr;
    EXPECT_TRUE(panelWidget.isNull());
    EXPECT_TRUE(labelWidget.isNull());
    EXPECT_EQ(gone.size(), 2u);
}

TEST(CrossOwnershipTest, ModuleOwnedControlOnAFormGoesWithEitherSide) {
    // The panel is owned by a data module but placed on a form, and the loop deletes each side
    // first in turn. Whichever goes first frees the panel, and the other side's list is already
    // empty when it is deleted.
    for (const bool moduleFirst : {true, false}) {
        SCOPED_TRACE(moduleFirst ? "module freed first" : "form freed first");
        auto* module = new TDataModule();
        auto* form = new TForm();
        auto* panel = new TPanel(module);
        panel->SetAlign(alClient);
        panel->SetParent(form);
        const QPointer<QWidget> panelWidget(panel);
        if (moduleFirst) {
            delete module;
            EXPECT_TRUE(panelWidget.isNull());
            EXPECT_EQ(form->ControlCount(), 0);
            delete form;
        } else {
            delete form;
            EXPECT_TRUE(panelWidget.isNull());
            EXPECT_EQ(module->ComponentCount(), 0);
            delete module;
        }
    }
}

TEST(CrossOwnershipTest, PlainWidgetParentFreesTheControlAndTheOwnerStaysConsistent) {
    TDataModule module;
    auto* host = new QWidget();
    auto* panel = new TPanel(&module);
    // A plain QWidget is not a control, so Parent() reports nullptr. Deleting the host still frees
    // the panel, and the module's list drops it.
    panel->setParent(host);
    EXPECT_EQ(panel->Parent(), nullptr);
    delete host;
    EXPECT_EQ(module.ComponentCount(), 0);
}

TEST(ParentTest, ChildrenFollowTheQtParentAndRefuseWrongParents) {
    TForm form;
    auto* outer = new TPanel(&form);
    auto* inner = new TPanel(&form);
    auto* label = new TLabel(&form);
    outer->SetParent(&form);
    inner->SetParent(outer);
    EXPECT_EQ(inner->Parent(), outer);
    EXPECT_EQ(inner->parentWidget(), outer);

    // Reparenting through Qt's setParent, not SetParent, still updates Parent and both control
    // lists.
    inner->setParent(&form);  // straight through Qt
    EXPECT_EQ(inner->Parent(), &form);
    EXPECT_EQ(outer->ControlCount(), 0);
    EXPECT_EQ(form.ControlCount(), 2);

    // A label cannot hold controls, and a panel cannot be placed on its own descendant or on
    // itself. Each attempt throws, and Controls(5) past the end throws EListError.
    EXPECT_THROW(inner->SetParent(label), EComponentError);
    inner->SetParent(outer);
    EXPECT_THROW(outer->SetParent(inner), EComponentError);
    EXPECT_THROW(outer->SetParent(outer), EComponentError);
    EXPECT_THROW(form.Controls(5), EListError);
}

// A control moved from a hidden holder onto a shown window shows there and paints.
TEST(ParentTest, AVisibleControlMovedOntoAShownParentIsShownThere) {
    TForm form;
    form.SetBounds(0, 0, 200, 100);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The holder is never shown, so the panel sits on a hidden parent before the move.
    TPanel holder;
    holder.SetVisible(false);
    auto* panel = new TPanel(&form);
    panel->SetBounds(10, 10, 80, 40);
    panel->SetColor(clRed);
    panel->SetParent(&holder);
    // After the move the panel, still Visible, must show and paint red at (50, 30), inside its
    // 10..90 by 10..50 bounds.
    panel->SetParent(&form);
    EXPECT_TRUE(panel->Visible());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(form.grab().toImage().pixelColor(50, 30), QColor(Qt::red));
}

TEST(ReferenceTest, FreeingAPopupMenuClearsTheControlsReference) {
    TForm form;
    auto* menu = new TPopupMenu(&form);
    auto* panel = new TPanel(&form);
    // Deleting the menu afterwards must reset the panel's PopupMenu to nullptr.
    panel->SetPopupMenu(menu);
    EXPECT_EQ(panel->PopupMenu(), menu);
    delete menu;
    EXPECT_EQ(panel->PopupMenu(), nullptr);
}

}  // namespace

