/*
 * Tests the mini designer engine, which hooks a form while it is active and has a form set. For
 * each message sent to a control in design state, the engine asks OnDesignMsg, and a true answer
 * keeps that message from the control. The fixture puts a click-counting panel on a form and
 * attaches the engine to that form. Further tests cover the engine's form and activity rules,
 * unique naming, and the helper that lists component names of a class. A last test lets a graph's
 * component layer answer the design messages.
 */
#include "controls/ControlEvents.h"
#include "controls/Form.h"
#include "controls/Label.h"
#include "controls/Panel.h"
#include "graph/Graph.h"
#include "props/MiniDsgnrEng.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A form with a panel whose clicks are counted, and the engine attached to the form.
class MiniDesignerTest : public ::testing::Test {
protected:
    // The panel has the form as owner and parent. The engine is declared after the form, so it is
    // destroyed before the form.
    MiniDesignerTest() {
        form.SetBounds(0, 0, 300, 200);
        panel->SetParent(&form);
        panel->SetBounds(10, 10, 100, 60);
        panel->OnClick.Code = [this](const QVariantList&) {
            ++clicks;
            return QVariant();
        };
        engine.SetForm(&form);
    }

    // The point (20, 20) is in panel coordinates, inside its 100x60 area.
    void ClickPanel() { QTest::mouseClick(panel->Widget(), Qt::LeftButton, {}, QPoint(20, 20)); }

    TForm form;
    TPanel* panel = new TPanel(&form);
    TkvMiniDsgnrEng engine;
    int clicks = 0;
};

}  // namespace

// The hook sees the press and the release, each for the panel itself; answering true to both keeps
// OnClick from ever running.
TEST_F(MiniDesignerTest, ADesignMessageNeverReachesTheControl) {
    std::vector<QEvent::Type> asked;
    engine.OnDesignMsg = [&](TControl* control, QEvent* event) {
        EXPECT_EQ(control, panel);
        asked.push_back(event->type());
        return true;
    };
    SetDesignState(panel, true, true, &engine);
    engine.SetActive(true);
    ClickPanel();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(asked, (std::vector<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));

    // Not a design message, not active, or not in design state: the control works.
    engine.OnDesignMsg = [](TControl*, QEvent*) { return false; };
    ClickPanel();
    EXPECT_EQ(clicks, 1);
    engine.OnDesignMsg = [](TControl*, QEvent*) { return true; };
    engine.SetActive(false);
    ClickPanel();
    EXPECT_EQ(clicks, 2);
    engine.SetActive(true);
    SetDesignState(panel, false, true, &engine);
    ClickPanel();
    EXPECT_EQ(clicks, 3);
}

// With OnDesignMsg unset, every message passes on even while the engine is active and the panel is
// designing.
TEST_F(MiniDesignerTest, WithoutAnAnswerEveryMessageReachesTheControls) {
    SetDesignState(panel, true, true, &engine);
    engine.SetActive(true);
    ClickPanel();
    EXPECT_EQ(clicks, 1);
}

// A panel is not taken as the form, so the earlier form stays. SetDesignedForm throws without
// changing the form, and a repeated SetActive(false) leaves the engine unhooked and inactive.
TEST_F(MiniDesignerTest, OnlyAFormOrNoneBecomesTheWindowAndTheDesignedFormCannotBeChangedThroughTheHook) {
    engine.SetForm(panel);
    EXPECT_EQ(engine.Form(), &form);
    EXPECT_EQ(engine.DesignedForm(), &form);
    try {
        engine.SetDesignedForm(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const EkvMiniDesigner& e) {
        EXPECT_EQ(e.Message(), "Not implemented");
    }
    EXPECT_EQ(engine.Form(), &form);
    engine.SetActive(true);
    EXPECT_TRUE(engine.Hooked());
    engine.SetActive(false);
    EXPECT_FALSE(engine.Hooked());
    engine.SetActive(false);
    EXPECT_FALSE(engine.Hooked());
    EXPECT_FALSE(engine.Active());
    // With no form, SetActive(true) installs no hook.
    engine.SetForm(nullptr);
    EXPECT_EQ(engine.Form(), nullptr);
    engine.SetActive(true);
    EXPECT_FALSE(engine.Hooked());
}

// From base TPanel the answer is Panel2 because Panel1 is taken. Where the hook leaves name
// untouched, as for TPanel, that default answer stands.
TEST_F(MiniDesignerTest, UniqueNamesComeFromTheOwnerOrFromTheWindow) {
    panel->SetName(QStringLiteral("Panel1"));
    EXPECT_EQ(engine.UniqueName(QStringLiteral("TPanel")), "Panel2");
    engine.OnUniqueName = [](const QString& base, QString& name) {
        if (base == QLatin1String("TLabel")) name = QStringLiteral("Title");
    };
    EXPECT_EQ(engine.UniqueName(QStringLiteral("TLabel")), "Title");
    EXPECT_EQ(engine.UniqueName(QStringLiteral("TPanel")), "Panel2");
}

// Only named TPanel components of the listed containers count: the unnamed panel, the label L and
// c, which sits in another owner, are left out. In these cases the check gives names only when the
// inspected objects have one owner; no inspected object, or a and c with two owners, gives an
// empty list.
TEST(MiniDesignerNames, ComponentNamesOfAClassFollowTheContainersAndTheOwnerCheck) {
    TComponent first, second, elsewhere;
    auto* a = new TPanel(&first);
    a->SetName(QStringLiteral("A"));
    new TPanel(&first);  // without a name
    (new TLabel(&first))->SetName(QStringLiteral("L"));
    (new TPanel(&second))->SetName(QStringLiteral("B"));
    auto* c = new TPanel(&elsewhere);
    const TClassInfo* panels = TPanel::StaticClass();
    const std::vector<const TComponent*> containers{&first, &second};
    const struct {
        const char* name;
        std::vector<TPersistent*> inspected;
        bool check;
        QStringList names;
    } cases[] = {
        {"no check", {}, false, {"A", "B"}},
        {"check without inspected objects", {}, true, {}},
        {"check with one owner", {a}, true, {"A", "B"}},
        {"check with two owners", {a, c}, true, {}},
    };
    for (const auto& t : cases) EXPECT_EQ(ComponentNamesOfClass(panels, t.inspected, containers, t.check), t.names) << t.name;
}

// The graph decides: in design mode a click on its panel is the graph's, outside it the panel's.
TEST_F(MiniDesignerTest, AGraphsComponentClicksOnlyOutsideDesignMode) {
    TkvGE graph;
    graph.SetVisible(true);
    auto* surface = new TPanel(&form);
    surface->SetParent(&form);
    surface->SetBounds(0, 80, 300, 120);
    graph.Components().SetSurface(surface);
    graph.Components().SetDesigner(&engine);
    // Every design message for the graph's components is forwarded to the graph, which decides
    // whether to keep it.
    engine.OnDesignMsg = [&graph](TControl* control, QEvent* event) { return graph.HandleComponentMessage(control, event); };
    graph.Components().SetDesignMode(true);
    TPanel button;
    button.SetBounds(0, 0, 50, 20);
    auto* inserted = dynamic_cast<TPanel*>(graph.Components().InsertComponent(5, 5, true, &button)->Component());
    int clicked = 0;
    graph.OnComponentClick = [&](TkvCustomGE*, TComponent*) { ++clicked; };
    // The pointer comes onto the component (which takes the focus), then clicks it.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(inserted->Widget(), &move);
    EXPECT_EQ(graph.Selection().Focused(), inserted);
    QTest::mouseClick(inserted->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked, 0);
    // In design mode the click selects the inserted panel instead of reaching OnComponentClick.
    EXPECT_EQ(graph.Selection().Items(), TGEItemList{inserted});

    // Clearing the design-mode bit from the initial job mode takes the graph out of design mode
    // and clears csDesigning on the panel, so the next click reaches OnComponentClick.
    graph.SetJobMode(kInitialJobMode & ~JobModeBit(gejmDesignMode));
    EXPECT_FALSE(inserted->HasState(csDesigning));
    QTest::mouseClick(inserted->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicked, 1);
}
