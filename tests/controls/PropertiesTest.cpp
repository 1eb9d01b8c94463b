/*
 * Tests the published property table: registered classes must expose properties with the expected
 * kinds and defaults, and only container classes may hold controls. It also checks that values
 * written through SetOrdProp, SetStrProp and SetObjectProp reach the Qt widget. Further tests
 * cover hint, colour and font inheritance from the parent, tab order, form sizing and border
 * flags, and popup menus opened by context-menu events.
 */
#include "controls/Form.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "controls/PopupMenu.h"
#include "controls/Splitter.h"
#include "controls/Timer.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Prop looks the name up on the object's registered class. When the name is absent, ADD_FAILURE
// marks the test failed but lets it continue, and Prop returns nullptr. The message names the
// class so the failed lookup is clear.
const TPropInfo* Prop(const TPersistent& object, const char* name) {
    const TPropInfo* prop = object.ClassType()->FindProp(QLatin1String(name));
    if (!prop) ADD_FAILURE() << object.ClassName().toStdString() << " has no property " << name;
    return prop;
}

TEST(PublishedTableTest, ClassesPublishTheirPropertiesWithKindsAndDefaults) {
    struct Row {
        const char* cls;
        const char* prop;
        TTypeKind kind;
        qint32 defaultValue;
    };
    // Each row gives a class and property by name, the expected type kind and the default.
    // kNoDefault appears for every class, string and method property here. Visible defaults to 1
    // on TPanel but 0 on TForm.
    const Row rows[] = {
        {"TPanel", "Align", TTypeKind::tkEnumeration, alNone},
        {"TPanel", "Visible", TTypeKind::tkEnumeration, 1},
        {"TPanel", "Font", TTypeKind::tkClass, kNoDefault},
        {"TPanel", "PopupMenu", TTypeKind::tkClass, kNoDefault},
        {"TPanel", "TabOrder", TTypeKind::tkInteger, -1},
        {"TPanel", "Caption", TTypeKind::tkLString, kNoDefault},
        {"TPanel", "BevelOuter", TTypeKind::tkEnumeration, bvRaised},
        {"TLabel", "OnClick", TTypeKind::tkMethod, kNoDefault},
        {"TLabel", "OnMouseDown", TTypeKind::tkMethod, kNoDefault},
        {"TLabel", "OnMouseMove", TTypeKind::tkMethod, kNoDefault},
        {"TLabel", "OnMouseUp", TTypeKind::tkMethod, kNoDefault},
        {"TLabel", "OnKeyDown", TTypeKind::tkMethod, kNoDefault},
        {"TLabel", "OnResize", TTypeKind::tkMethod, kNoDefault},
        {"TSplitter", "Align", TTypeKind::tkEnumeration, alLeft},
        {"TSplitter", "OnMoved", TTypeKind::tkMethod, kNoDefault},
        {"TForm", "Visible", TTypeKind::tkEnumeration, 0},
        {"TForm", "WindowState", TTypeKind::tkEnumeration, wsNormal},
        {"TForm", "BorderStyle", TTypeKind::tkEnumeration, bsSizeable},
        {"TForm", "OnCloseQuery", TTypeKind::tkMethod, kNoDefault},
        {"TForm", "OnCreate", TTypeKind::tkMethod, kNoDefault},
        {"TTimer", "Interval", TTypeKind::tkInteger, 1000},
        {"TTimer", "OnTimer", TTypeKind::tkMethod, kNoDefault},
        {"TDataModule", "OnCreate", TTypeKind::tkMethod, kNoDefault},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.cls) + "." + row.prop);
        // The classes are looked up by registered name, so the rows test the registered table
        // rather than live instances.
        const TPropInfo* prop = ClassRegistry::Get(QLatin1String(row.cls))->FindProp(QLatin1String(row.prop));
        ASSERT_NE(prop, nullptr);
        EXPECT_EQ(prop->Kind(), row.kind);
        EXPECT_EQ(prop->Default, row.defaultValue);
    }
}

TEST(PublishedTableTest, ContainersAreTheOnlyParents) {
    TForm form;
    const auto created = [&](const char* cls) {
        // Each class is created by registry name with the form as owner, then asked whether it can
        // hold controls.
        return dynamic_cast<TControl*>(ClassRegistry::Get(QLatin1String(cls))->Create(&form));
    };
    EXPECT_TRUE(created("TPanel")->CanHoldControls());
    EXPECT_TRUE(form.CanHoldControls());
    EXPECT_FALSE(created("TLabel")->CanHoldControls());
    EXPECT_FALSE(created("TSplitter")->CanHoldControls());
}

// Values set through the property table reach the widget.
class WidgetPropertyTest : public ::testing::Test {
protected:
    void SetUp() override {
        panel = new TPanel(&form);
        panel->SetParent(&form);
    }
    TForm form;
    TPanel* panel = nullptr;
};

TEST_F(WidgetPropertyTest, GeometryStateAndCursor) {
    // Left, Top, Width and Height set as ordinals together give the widget geometry (7, 9, 50,
    // 20).
    SetOrdProp(panel, Prop(*panel, "Left"), 7);
    SetOrdProp(panel, Prop(*panel, "Top"), 9);
    SetOrdProp(panel, Prop(*panel, "Width"), 50);
    SetOrdProp(panel, Prop(*panel, "Height"), 20);
    EXPECT_EQ(panel->geometry(), QRect(7, 9, 50, 20));

    // Ordinal 0 for Visible hides the widget, and 0 for Enabled disables it.
    SetOrdProp(panel, Prop(*panel, "Visible"), 0);
    EXPECT_TRUE(panel->isHidden());
    SetOrdProp(panel, Prop(*panel, "Enabled"), 0);
    EXPECT_FALSE(panel->isEnabled());

    // The crHandPoint constant maps to Qt's pointing-hand shape. RegisterCursor adds a cursor
    // under index 15, which SetCursor then applies. A negative index throws, as checked below.
    SetOrdProp(panel, Prop(*panel, "Cursor"), crHandPoint);
    EXPECT_EQ(panel->cursor().shape(), Qt::PointingHandCursor);
    RegisterCursor(15, QCursor(Qt::CrossCursor));
    panel->SetCursor(15);
    EXPECT_EQ(panel->cursor().shape(), Qt::CrossCursor);

    // TabStop 1 gives the widget strong focus, while Align rejects ordinal 6 with EPropertyError.
    SetOrdProp(panel, Prop(*panel, "TabStop"), 1);
    EXPECT_EQ(panel->focusPolicy(), Qt::StrongFocus);
    EXPECT_THROW(SetOrdProp(panel, Prop(*panel, "Align"), 6), EPropertyError);
    EXPECT_THROW(RegisterCursor(-3, QCursor()), EPropertyError);
}

TEST_F(WidgetPropertyTest, ShortHintShowsOnlyWithShowHintWhichChildrenInherit) {
    // Text before '|' is the short hint that becomes the tooltip, and the rest is the long form.
    // No tooltip appears until ShowHint is on.
    panel->SetHint("Short|The long form for the status line");
    EXPECT_TRUE(panel->toolTip().isEmpty());
    // The panel inherits ShowHint from the form while ParentShowHint holds. Setting ShowHint on
    // the panel directly clears ParentShowHint and removes the tooltip.
    form.SetShowHint(true);
    EXPECT_TRUE(panel->ShowHint());
    EXPECT_TRUE(panel->ParentShowHint());
    EXPECT_EQ(panel->toolTip(), "Short");
    panel->SetShowHint(false);
    EXPECT_FALSE(panel->ParentShowHint());
    EXPECT_TRUE(panel->toolTip().isEmpty());
}

TEST_F(WidgetPropertyTest, ColorAndFontFollowTheParentUntilSetOwn) {
    auto* child = new TPanel(&form);
    child->SetParent(panel);
    const TPropInfo* color = Prop(*child, "Color");

    // TColor 0x0000FF is red in 0x00BBGGRR order, hence QColor(255, 0, 0) in the child's palette.
    // A colour inherited from the parent is not stored.
    panel->SetColor(0x0000FF);
    EXPECT_EQ(child->Color(), 0x0000FF);
    EXPECT_EQ(child->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_FALSE(color->IsStored(child));

    // Setting Color through the table clears ParentColor and makes the value stored. Later parent
    // colours stop reaching the child until ParentColor is set again.
    SetOrdProp(child, color, 0x00FF00);
    EXPECT_FALSE(child->ParentColor());
    EXPECT_TRUE(color->IsStored(child));
    panel->SetColor(0xFF0000);
    EXPECT_EQ(child->Color(), 0x00FF00);
    child->SetParentColor(true);
    EXPECT_EQ(child->Color(), 0xFF0000);

    // Font size follows the parent in both the TkvFont and the Qt font. Assigning the child its
    // own font clears ParentFont, so the parent's later size of 9 no longer reaches it.
    panel->Font()->SetSize(14);
    EXPECT_EQ(child->Font()->Size(), 14);
    EXPECT_EQ(child->font().pointSize(), 14);
    TkvFont own;
    own.SetSize(20);
    SetObjectProp(child, Prop(*child, "Font"), &own);
    EXPECT_FALSE(child->ParentFont());
    panel->Font()->SetSize(9);
    EXPECT_EQ(child->Font()->Size(), 20);
}

TEST_F(WidgetPropertyTest, CaptionsOfPanelLabelAndForm) {
    SetStrProp(panel, Prop(*panel, "Caption"), "Panel text");
    EXPECT_EQ(panel->Caption(), "Panel text");
    TLabel label;
    SetStrProp(&label, Prop(label, "Caption"), "A longer label caption");
    EXPECT_EQ(label.text(), "A longer label caption");
    // After a caption change the label's width equals its size hint, so it resizes to its text.
    EXPECT_EQ(label.Width(), label.sizeHint().width());
    SetStrProp(&form, Prop(form, "Caption"), "Window");
    // A form's Caption becomes its window title.
    EXPECT_EQ(form.windowTitle(), "Window");
}

TEST_F(WidgetPropertyTest, TabOrderArrangesTheParentsFocusChain) {
    auto* second = new TPanel(&form);
    second->SetParent(&form);
    auto* third = new TPanel(&form);
    third->SetParent(&form);
    // TabOrder is the position in the parent's focus chain: panel 0, second 1, third 2. Moving
    // third to 0 shifts the others up by one, and 99 is clamped to the last position, 2. A control
    // with no parent reports -1.
    EXPECT_EQ(panel->TabOrder(), 0);
    EXPECT_EQ(third->TabOrder(), 2);
    third->SetTabOrder(0);
    EXPECT_EQ(panel->TabOrder(), 1);
    EXPECT_EQ(second->TabOrder(), 2);
    third->SetTabOrder(99);
    EXPECT_EQ(third->TabOrder(), 2);
    TPanel loose;
    EXPECT_EQ(loose.TabOrder(), -1);
}

TEST(FormPropertyTest, ClientSizeBorderStyleAndWindowState) {
    TForm form;
    // The client size sets the inner size, while Width matches frameGeometry, which includes the
    // window frame.
    form.SetClientWidth(300);
    form.SetClientHeight(200);
    EXPECT_EQ(form.size(), QSize(300, 200));
    EXPECT_EQ(form.Width(), form.frameGeometry().width());
    form.SetBorderStyle(bsNone);
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    form.SetBorderStyle(bsSizeable);
    EXPECT_FALSE(form.windowFlags() & Qt::FramelessWindowHint);
    // Setting WindowState on a hidden form records the state without showing the form.
    form.SetWindowState(wsMaximized);
    EXPECT_EQ(form.WindowState(), wsMaximized);
    EXPECT_FALSE(form.Visible());
}

TEST(PopupMenuTest, RightClickOpensTheControlsMenu) {
    TForm form;
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    auto* menu = new TPopupMenu(&form);
    int popups = 0;
    menu->OnPopup.Code = [&](const QVariantList&) {
        ++popups;
        return QVariant();
    };
    panel->SetPopupMenu(menu);
    form.Show();
    // The event carries (2, 2) in panel coordinates plus its global position. Sending it straight
    // to the panel stands in for a real right click.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), panel->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(panel, &event);
    EXPECT_EQ(popups, 1);
    // OnPopup has run once, PopupComponent records the panel and the QMenu is open. After the menu
    // is hidden and AutoPopup is turned off, the same event no longer calls OnPopup.
    EXPECT_EQ(menu->PopupComponent(), panel);
    EXPECT_TRUE(menu->Menu()->isVisible());
    menu->Menu()->hide();
    menu->SetAutoPopup(false);
    QCoreApplication::sendEvent(panel, &event);
    EXPECT_EQ(popups, 1);
}

}  // namespace
