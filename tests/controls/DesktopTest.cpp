/*
 * Tests saving a desktop layout to an XML document and loading it back. SaveDesktop writes each
 * form's name, window state and normal bounds, and a controls entry for each named splitter.
 * LoadDesktop reads them back and moves splitters as a drag would, so OnMoved handlers run. An
 * optional rule callback can write its own entry for a control and return 1, which replaces the
 * default entry. Unknown forms and splitters are skipped on load, but non-numeric coordinates
 * raise EConvertError.
 */
#include "controls/Desktop.h"
#include "controls/Form.h"
#include "controls/Panel.h"
#include "controls/Splitter.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A form "Frm_Main" with a left panel, the splitter "Spltr_Left" beside it, an unnamed top
// splitter and a client panel holding the splitter "Spltr_Inner".
class DesktopTest : public ::testing::Test {
protected:
    // The form is shown and exposed before each test, so sizes come from a real layout and window
    // states can change.
    void SetUp() override {
        form = std::make_unique<TForm>();
        form->SetName(QStringLiteral("Frm_Main"));
        form->SetBounds(50, 60, 400, 300);
        left = Docked<TPanel>(form.get(), QStringLiteral("Pnl_Left"), alLeft, 100);
        splitter = Docked<TSplitter>(form.get(), QStringLiteral("Spltr_Left"), alLeft, 3);
        Docked<TPanel>(form.get(), QStringLiteral("Pnl_Top"), alTop, 40);
        Docked<TSplitter>(form.get(), QString(), alTop, 3);
        client = Docked<TPanel>(form.get(), QStringLiteral("Pnl_Client"), alClient, 0);
        Docked<TPanel>(client, QStringLiteral("Pnl_Inner"), alTop, 50);
        Docked<TSplitter>(client, QStringLiteral("Spltr_Inner"), alTop, 3);
        // Counts OnMoved calls so that tests can tell whether loading moved the splitter as a drag
        // would.
        splitter->OnMoved.Code = [this](const QVariantList&) {
            ++moved;
            return QVariant();
        };
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    template <class T>
    T* Docked(TControl* parent, const QString& name, TAlign align, int size) {
        auto* c = new T(form.get());
        if (!name.isEmpty()) c->SetName(name);
        // A size of 0, used only for the client panel, starts the control at 10x10; its alignment
        // then sets the real size.
        c->SetBounds(0, 0, size ? size : 10, size ? size : 10);
        c->SetAlign(align);
        c->SetParent(parent);
        return c;
    }

    std::vector<TForm*> Forms() const { return {form.get()}; }

    std::unique_ptr<TForm> form;
    TPanel* left = nullptr;
    TSplitter* splitter = nullptr;
    TPanel* client = nullptr;
    int moved = 0;
};

TEST_F(DesktopTest, WalkVisitsEveryControlDepthFirstInChildOrder) {
    QStringList visited;
    // The callback appends each name, or "-" for the unnamed splitter, and returns 0; every
    // control is visited.
    ForEachControl(
        form.get(), [&](TControl* c, TXmlNode) { return visited.append(c->Name().isEmpty() ? "-" : c->Name()), 0; },
        nullptr, {});
    EXPECT_EQ(visited, QStringList({"Frm_Main", "Pnl_Left", "Spltr_Left", "Pnl_Top", "-", "Pnl_Client", "Pnl_Inner",
                                    "Spltr_Inner"}));
}

TEST_F(DesktopTest, SavedDocumentHoldsFormsAndNamedSplitters) {
    TXmlDocument doc;
    SaveDesktop(doc, nullptr, Forms());
    const TXmlNode entry = doc.DocumentElement().FirstChild("desktop").FirstChild("forms").FirstChild();
    ASSERT_EQ(entry.Name(), QStringLiteral("form"));
    // Attributes are written in a fixed order: name, windowstate, left, top, height, width.
    EXPECT_EQ(entry.AttributeNames(), QStringList({"name", "windowstate", "left", "top", "height", "width"}));
    EXPECT_EQ(entry.Attribute("name"), QStringLiteral("Frm_Main"));
    EXPECT_EQ(entry.Attribute("windowstate"), QStringLiteral("0"));
    EXPECT_EQ(entry.Attribute("width"), QString::number(form->Width()));
    EXPECT_EQ(entry.Attribute("height"), QString::number(form->Height()));

    const std::vector<TXmlNode> saved = entry.FirstChild("controls").Children();
    // Only the two named splitters are saved; the panels and the unnamed top splitter are left
    // out.
    ASSERT_EQ(saved.size(), 2u) << "named splitters only";
    EXPECT_EQ(saved[0].Name(), QStringLiteral("TSplitter"));
    EXPECT_EQ(saved[0].AttributeNames(), QStringList({"name", "left", "top", "height", "width"}));
    EXPECT_EQ(saved[0].Attribute("name"), QStringLiteral("Spltr_Left"));
    EXPECT_EQ(saved[0].Attribute("left"), QString::number(splitter->Left()));
    EXPECT_EQ(saved[1].Attribute("name"), QStringLiteral("Spltr_Inner"));
}

TEST_F(DesktopTest, ARuleThatHandlesAControlReplacesTheDefault) {
    TXmlDocument doc;
    SaveDesktop(
        doc,
        [](TControl* c, TXmlNode controls) {
            // Returning 0 leaves a control to the default rule. Returning 1 after writing its own
            // entry means no default entry is written for that control.
            if (c->Name() != QStringLiteral("Spltr_Left") && c->Name() != QStringLiteral("Pnl_Left")) return 0;
            controls.AddChild("own").SetAttribute("of", c->Name());
            return 1;
        },
        Forms());
    const std::vector<TXmlNode> saved =
        doc.DocumentElement().FirstChild("desktop").FirstChild("forms").FirstChild().FirstChild("controls").Children();
    // The own entries come in walk order, Pnl_Left before Spltr_Left, and Spltr_Inner still gets
    // its default entry; Spltr_Left gets no default entry next to its own.
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].Attribute("of"), QStringLiteral("Pnl_Left"));
    EXPECT_EQ(saved[1].Attribute("of"), QStringLiteral("Spltr_Left"));
    EXPECT_EQ(saved[2].Attribute("name"), QStringLiteral("Spltr_Inner"));
}

TEST_F(DesktopTest, LoadingMovesSplittersAsADragWould) {
    splitter->DragTo(160);
    ASSERT_EQ(left->Width(), 160);
    TXmlDocument doc;
    SaveDesktop(doc, nullptr, Forms());
    splitter->DragTo(120);
    ASSERT_EQ(left->Width(), 120);
    moved = 0;

    // The saved splitter position of 160 comes back through one OnMoved call, and the left panel
    // widens back to 160 as it would after a drag.
    LoadDesktop(doc, nullptr, Forms());
    EXPECT_EQ(left->Width(), 160);
    EXPECT_EQ(splitter->Left(), 160);
    EXPECT_EQ(moved, 1);
}

TEST_F(DesktopTest, MaximisedWindowRestoresMaximisedAndKeepsItsNormalBounds) {
    form->SetBounds(70, 80, 420, 310);
    const QRect normal = form->BoundsRect();
    form->SetWindowState(wsMaximized);
    QTest::qWait(20);
    ASSERT_EQ(form->WindowState(), wsMaximized);
    TXmlDocument doc;
    // A maximised form is saved with window state 2 and the bounds it had before it was maximised,
    // not the maximised ones.
    SaveDesktop(doc, nullptr, Forms());
    const TXmlNode entry = doc.DocumentElement().FirstChild("desktop").FirstChild("forms").FirstChild();
    EXPECT_EQ(entry.Attribute("windowstate"), QStringLiteral("2"));
    EXPECT_EQ(entry.Attribute("left"), QString::number(normal.left()));
    EXPECT_EQ(entry.Attribute("top"), QString::number(normal.top()));
    EXPECT_EQ(entry.Attribute("width"), QString::number(normal.width()));
    EXPECT_EQ(entry.Attribute("height"), QString::number(normal.height()));

    form->SetWindowState(wsNormal);
    form->SetBounds(10, 10, 200, 200);
    QTest::qWait(20);
    // Loading maximises the form again and keeps the saved bounds as its normal ones, which show
    // once the state goes back to normal.
    LoadDesktop(doc, nullptr, Forms());
    QTest::qWait(20);
    EXPECT_EQ(form->WindowState(), wsMaximized);
    form->SetWindowState(wsNormal);
    QTest::qWait(20);
    EXPECT_EQ(form->BoundsRect(), normal);
}

TEST_F(DesktopTest, UnknownWindowsAndSplittersAreSkipped) {
    const QRect before = form->BoundsRect();
    const int width = left->Width();
    TXmlDocument doc;
    doc.LoadFromBytes("<QTRX><desktop><forms>"
                      "<form name=\"NoSuchForm\" windowstate=\"x\" left=\"1\" top=\"1\" height=\"1\" width=\"1\"/>"
                      "<form name=\"Frm_Main\" windowstate=\"0\" left=\"" +
                      QByteArray::number(before.left()) + "\" top=\"" + QByteArray::number(before.top()) +
                      "\" height=\"" + QByteArray::number(before.height()) + "\" width=\"" +
                      QByteArray::number(before.width()) +
                      "\"><controls><TSplitter name=\"Spltr_Gone\" left=\"5\" top=\"0\" height=\"1\" width=\"3\"/>"
                      "<TPanel name=\"Spltr_Left\" left=\"5\" top=\"0\"/></controls></form>"
                      "</forms></desktop></QTRX>");
    // The form NoSuchForm is not in the list, so even its non-numeric window state raises nothing.
    // Spltr_Gone does not exist, and the Spltr_Left entry is a TPanel element, so neither moves
    // anything or calls OnMoved.
    EXPECT_NO_THROW(LoadDesktop(doc, nullptr, Forms()));
    EXPECT_EQ(form->BoundsRect(), before);
    EXPECT_EQ(left->Width(), width);
    EXPECT_EQ(moved, 0);

    TXmlDocument missing;
    missing.LoadFromBytes("<QTRX><other/></QTRX>");
    // A document with no desktop element loads without error.
    EXPECT_NO_THROW(LoadDesktop(missing, nullptr, Forms()));
}

TEST_F(DesktopTest, NonNumericCoordinatesRaise) {
    TXmlDocument doc;
    doc.LoadFromBytes("<QTRX><desktop><forms><form name=\"Frm_Main\" windowstate=\"0\" left=\"ten\" top=\"1\" "
                      "height=\"1\" width=\"1\"/></forms></desktop></QTRX>");
    try {
        // The error message quotes the text that failed to convert.
        LoadDesktop(doc, nullptr, Forms());
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'ten' is not a valid integer value"));
    }
}

}  // namespace
