/*
 * Exercises TMainCommands through the shown main window. The tests cover the menu bar, tool bar
 * and popup menu built from one set of actions, how bindings enable and disable commands, and the
 * toggles and dialogs that act on the current graph. They also cover the clipboard commands and
 * the colours and layout of bars, menus, tab sets and the status bar. Commands are fired through
 * their QActions or keys, as a user would fire them. Results are read from widgets found by their
 * stored form names with Part<T>. TearDown closes the project, so graphs made in one test don't
 * reach the next.
 */
#include "app/AppStateWords.h"
#include "app/BarScroller.h"
#include "app/LSIConsolePage.h"
#include "app/MainCommands.h"
#include "app/MainForm.h"
#include "app/MainFormConsole.h"
#include "app/MainFormDocuments.h"
#include "app/MainFormInspector.h"
#include "app/MainGraphCommands.h"
#include "app/MainStatusBar.h"
#include "app/PageScroller.h"
#include "app/PaintPanel.h"
#include "app/WindowRegions.h"
#include "controls/Action.h"
#include "controls/KvTabSet.h"
#include "controls/KvXPColorMap.h"
#include "controls/Panel.h"
#include "controls/PopupMenu.h"
#include "controls/Splitter.h"
#include "graph/Graph.h"
#include "graph/GraphFonts.h"
#include "graph/GraphLink.h"
#include "graph/GraphObject.h"
#include "kernel/ComponentClipboard.h"
#include "props/ObjectInspector.h"
#include "MessageTestSupport.h"
#include "support/ShownMainWindow.h"
#include "FormParts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMimeData>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class MainCommandsTest : public ShownMainWindowTest {
protected:
    void TearDown() override { Docs().CloseProject(); }

    TMainCommands& Commands() { return main.Commands(); }
    TAction& Action(TCommandId command) { return Commands().Action(command); }
    TkvGE& NewGraph() { return *Docs().NewGraph(); }
    // What a menu shows: captions with their shortcuts, "-" for separators, "(off)" for disabled ones.
    QStringList MenuTexts(const char* menu) {
        QStringList texts;
        for (QAction* action : Commands().Menu(QString::fromLatin1(menu))->actions()) {
            // Hidden actions are skipped, so the lists match what a user sees, not everything the
            // menu holds.
            if (!action->isVisible()) continue;
            if (action->isSeparator()) {
                texts << "-";
                continue;
            }
            QString text = action->text();
            // PortableText writes shortcuts as Ctrl+O on every platform, so the expected strings
            // don't depend on where the test runs.
            if (!action->shortcut().isEmpty()) text += "\t" + action->shortcut().toString(QKeySequence::PortableText);
            texts << text;
        }
        return texts;
    }
    QString PanelText(TPanel* panel) const { return panel->Caption(); }
};

TEST_F(MainCommandsTest, TheMenuBarHoldsEveryCommandWithItsCaptionAndShortcut) {
    QStringList bar;
    for (QAction* top : Commands().MenuBar()->actions()) bar << top->text();
    EXPECT_EQ(bar, QStringList({"&File", "&Edit", "&View", "&Run", "&Window", "&Help"}));
    EXPECT_EQ(MenuTexts("Mn_File"),
              QStringList({"&New", "&Reopen", "&Open...\tCtrl+O", "O&pen Project...\tCtrl+F11", "&Save\tCtrl+S", "S&ave as...",
                           "Sa&ve project", "Sav&e project as...", "Save All", "&Close\tCtrl+F4", "C&lose Project",
                           "Save &Theme As...", "Loa&d Theme...", "Export Pict&ure...", "Pr&int...\tCtrl+P",
                           "E&xit\tAlt+X"}));
    EXPECT_EQ(MenuTexts("Mn_New"), QStringList({"&Project", "&Graph\tCtrl+N"}));
    EXPECT_EQ(MenuTexts("Mn_Edit"),
              QStringList({"&JobMode", "-", "&Add Object\tIns", "-", "&Cut", "C&opy", "&Paste", "&Delete (Ctrl+Del)", "-",
                           "&Set Object Image...", "Se&t Background Image...", "-",
                           "P&ut GE Object to Objects Pack...", "&Edit Objects Pack's Item...",
                           "&Load Pack's Object to OI"}));
    EXPECT_EQ(MenuTexts("Mn_JobMode").size(), 8);
    EXPECT_EQ(MenuTexts("Mn_View"),
              QStringList({"&Grid", "&Back Image", "Ob&jects Captions Images", "&Links", "Objects &Captions", "-",
                           "&Object Inspector\tF11", "G&raph Editor\tAlt+Shift+F11",
                           "Logic Ser&ver Interface\tAlt+Shift+F12", "Motivatio&n Window", "-", "&Tool Bar",
                           "Main &Menu", "&Window Attributes", "St&atus Bar", "M&essage Window", "-",
                           "&Full Screen\tCtrl+Shift+F12", "-", "Ca&ptions in ToolBar"}));
    // Only the count and a few positions of the 21 GE function entries are pinned; index 20 is the
    // Arrange submenu.
    EXPECT_EQ(MenuTexts("Mn_GEFunctions").size(), 21);
    EXPECT_EQ(MenuTexts("Mn_GEFunctions").at(20), "A&rrange");
    EXPECT_EQ(MenuTexts("Mn_GEFunctions").at(1), "&Window to Zero\tCtrl+Z");
    EXPECT_EQ(MenuTexts("Mn_GEFunctions").at(4), "&Scale to Unity\tCtrl+U");
    EXPECT_EQ(MenuTexts("Mn_GEFunctions").at(15), "Select All\tCtrl+Shift+A");
    EXPECT_EQ(MenuTexts("Mn_Run"),
              QStringList({"&GE Functions", "&Tools", "-", "&Run ELP\tF9", "&Stop ELP\tCtrl+F2", "R&eset ELP", "-",
                           "Re&consult Graph ELMs\tCtrl+R", "Reco&nsult VELMORA ELMs", "-", "R&un Motivation Window",
                           "St&op Motivation Window"}));
    EXPECT_EQ(MenuTexts("Mn_Window").mid(0, 2),
              QStringList({"&Next Document\tCtrl+Tab", "&Previous Document\tCtrl+Shift+Tab"}));
    EXPECT_EQ(MenuTexts("Mn_Help"), QStringList({"&User's Guide and Reference", "-", "&Visit VELMORA Web Site...", "-",
                                                 "&About..."}));
    EXPECT_EQ(Action(TCommandId::Exit).Tag(), 3);
    EXPECT_EQ(Action(TCommandId::FileOpen).Tag(), 1);
    EXPECT_EQ(Action(TCommandId::GEScaleToUnity).Category(), "GE Functions");
    EXPECT_FALSE(Action(TCommandId::FileOpen).Action()->icon().isNull());
}

TEST_F(MainCommandsTest, TheToolBarAndThePopupMenuReachTheSameActions) {
    QStringList names;
    for (QAction* action : Commands().ToolBar()->actions()) names << action->objectName();
    EXPECT_EQ(names.first(), "Actn_Exit");
    EXPECT_EQ(names.last(), "Actn_HelpAbout");
    EXPECT_EQ(names.size(), 23);  // 21 buttons and the two drop-downs
    QStringList popup;
    for (QAction* item : Commands().PopupMenu()->Menu()->actions()) popup << (item->isSeparator() ? "-" : item->text());
    EXPECT_EQ(popup, QStringList({"&File", "-", "&Edit", "-", "&View", "-", "&Run", "-", "&Window", "-", "&Help"}));
    // Opening the popup through the view records the view as the component the popup was opened
    // for.
    main.View().OnPopupMenu({10, 10});
    EXPECT_TRUE(Commands().PopupMenu()->Menu()->isVisible());
    EXPECT_EQ(Commands().PopupMenu()->PopupComponent(), &main.View());
    // The popup is hidden again so it doesn't stay open and take the input of the next test.
    Commands().PopupMenu()->Menu()->hide();
}

TEST_F(MainCommandsTest, CommandsOfPartsNotBuiltYetAreThereButDisabled) {
    using enum TCommandId;
    for (const TCommandId command :
         {FileSaveThemeAs, FileLoadTheme, PutGEObjToPack, EditObjsPackItem, LoadObjsPackGEObjToOI,
          GUICustomizer, ViewMotivationWin, RunBannerWin, StopBannerWin, HelpAbout, LoadLanguage, ShowMainWin_Tray,
          Tray_HideMainWin}) {
        // SCOPED_TRACE names the command in any failure inside the loop.
        SCOPED_TRACE(CommandName(command).toStdString());
        EXPECT_FALSE(Action(command).Action()->isEnabled());
    }
    // Commands with a handler stay enabled, for contrast with the list above.
    EXPECT_TRUE(Action(TCommandId::FileOpen).Action()->isEnabled());
    EXPECT_TRUE(Action(TCommandId::GEScaleToUnity).Action()->isEnabled());
}

TEST_F(MainCommandsTest, ABindingHoldsItsHandlerUntilItGoesAndLeavesALaterBindingAlone) {
    QAction* about = Action(TCommandId::HelpAbout).Action();
    QStringList ran;
    {
        // While a binding lives, its action is enabled and runs its handler. Moving the binding
        // hands that hold to the new object.
        TCommandBinding first = Commands().Bind(TCommandId::HelpAbout, [&] { ran << "first"; });
        const TCommandBinding moved = std::move(first);
        first = TCommandBinding();  // the moved-from binding lets go of nothing
        ASSERT_TRUE(about->isEnabled());
        about->trigger();
    }
    // `moved` went out of scope at the brace, so HelpAbout has no handler left and its action is
    // disabled.
    EXPECT_FALSE(about->isEnabled());
    TCommandBinding older = Commands().Bind(TCommandId::HelpAbout, [&] { ran << "older"; });
    const TCommandBinding newer = Commands().Bind(TCommandId::HelpAbout, [&] { ran << "newer"; });
    // Letting go of the older binding must not unbind the newer one, so the command stays enabled
    // and runs "newer" only.
    older = TCommandBinding();
    ASSERT_TRUE(about->isEnabled());
    about->trigger();
    // "first" ran once, during its scope; "older" never ran, because the newer binding had
    // replaced it.
    EXPECT_EQ(ran, QStringList({"first", "newer"}));
}

TEST_F(MainCommandsTest, ThePartThatGoesTakesItsCommandsWithIt) {
    const std::initializer_list<TCommandId> documentCommands{TCommandId::FileOpen, TCommandId::FileSave,
                                                             TCommandId::NextDoc};
    // Without the documents part, the commands it handles are disabled, while graph commands stay
    // enabled. StartDocuments enables them again.
    main.SetDocuments(nullptr);
    for (const TCommandId command : documentCommands)
        EXPECT_FALSE(Action(command).Action()->isEnabled()) << CommandName(command).toStdString();
    EXPECT_TRUE(Action(TCommandId::GEScaleToUnity).Action()->isEnabled());
    StartDocuments();
    for (const TCommandId command : documentCommands)
        EXPECT_TRUE(Action(command).Action()->isEnabled()) << CommandName(command).toStdString();
}

TEST_F(MainCommandsTest, HidingTheMainMenuAlsoHidesTheGraphSelectorBar) {
    // One trigger of the main menu toggle clears its check mark and hides the menu panel together
    // with the selector bar in the same band. The tool bar panel then moves up to y = 0.
    Action(TCommandId::GUIViewMainMenu).Action()->trigger();
    EXPECT_FALSE(Action(TCommandId::GUIViewMainMenu).Checked());
    EXPECT_FALSE(Part<TPanel>(main, "Pnl_Top_Menu")->Visible());
    EXPECT_FALSE(main.Documents()->Selector().Bar()->isVisible());
    EXPECT_EQ(Part<TPanel>(main, "Pnl_TlBr")->Top(), 0);
    Action(TCommandId::GUIViewMainMenu).Action()->trigger();
    EXPECT_TRUE(main.Documents()->Selector().Bar()->isVisible());
    // Shown again, the tool bar sits right below the menu panel.
    EXPECT_EQ(Part<TPanel>(main, "Pnl_TlBr")->Top(), Part<TPanel>(main, "Pnl_Top_Menu")->Height());
}

TEST_F(MainCommandsTest, ObjectInspectorTogglesTheLeftDockWhichReturnsToTheLeftEdge) {
    // F11 toggles the Object Inspector command, whose region is the left dock.
    QTest::keyClick(&main, Qt::Key_F11);
    EXPECT_FALSE(Part<TPanel>(main, "Pnl_DockLeft")->Visible());
    // With the left dock hidden, the right dock takes the left edge.
    EXPECT_EQ(Part<TPanel>(main, "Pnl_DockRight")->Left(), 0);
    QTest::keyClick(&main, Qt::Key_F11);
    EXPECT_TRUE(Part<TPanel>(main, "Pnl_DockLeft")->Visible());
    EXPECT_EQ(Part<TPanel>(main, "Pnl_DockLeft")->Left(), 0);
    // Shown again, the left dock is back at x = 0 and the splitter comes right after its width,
    // not after the right dock.
    EXPECT_EQ(Part<TSplitter>(main, "Spltr_OI_GE")->Left(), Part<TPanel>(main, "Pnl_DockLeft")->Width());
}

TEST_F(MainCommandsTest, LeavingFullScreenShowsEveryRegionAlsoOneHiddenBefore) {
    // The geometry before full screen is kept, to check the window size comes back afterwards.
    const QRect place = main.geometry();
    // The tool bar is hidden before entering full screen, so leaving it must also show a region
    // that was already hidden when full screen began.
    Action(TCommandId::GUIViewToolBar).Action()->trigger();
    ASSERT_FALSE(Part<TPanel>(main, "Pnl_TlBr")->Visible());
    // Ctrl+Shift+F12 is the Full Screen shortcut of the View menu.
    QTest::keyClick(&main, Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_TRUE(main.Regions().FullScreen());
    for (TControl* region : std::initializer_list<TControl*>{Part<TPageScroller>(main, "PgScrlr_SttsBr"), Part<TPanel>(main, "Pnl_DockLeft"), Part<TPanel>(main, "Pnl_TlBr"),
                                                               Part<TPanel>(main, "Pnl_Top_Menu"), Part<TPanel>(main, "Pnl_Msgs"), Part<TSplitter>(main, "Spltr_OI_GE"),
                                                               Part<TSplitter>(main, "Spltr_MsgWin_GE")})
        EXPECT_FALSE(region->Visible()) << region->Name().toStdString();
    // The inspector's check mark follows its hidden dock.
    EXPECT_FALSE(Action(TCommandId::ViewOI).Checked());
    EXPECT_TRUE(main.windowFlags() & Qt::FramelessWindowHint);

    Action(TCommandId::GUIFullScrnTrigger).Action()->trigger();
    // Changing window flags hides a Qt window until it is shown again, so the test waits for the
    // window to be exposed before reading its geometry.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_FALSE(main.Regions().FullScreen());
    for (TControl* region : std::initializer_list<TControl*>{Part<TPageScroller>(main, "PgScrlr_SttsBr"), Part<TPanel>(main, "Pnl_DockLeft"), Part<TPanel>(main, "Pnl_TlBr"),
                                                               Part<TPanel>(main, "Pnl_Top_Menu"), Part<TPanel>(main, "Pnl_Msgs"), Part<TSplitter>(main, "Spltr_OI_GE"),
                                                               Part<TSplitter>(main, "Spltr_MsgWin_GE")})
        EXPECT_TRUE(region->Visible()) << region->Name().toStdString();
    // Every region toggle is checked again, including the tool bar's, which was off before full
    // screen.
    for (const TCommandId command : {TCommandId::ViewOI, TCommandId::GUIViewToolBar, TCommandId::GUIViewMainMenu,
                                     TCommandId::GUIViewWinAttrs, TCommandId::GUIViewStatusBar,
                                     TCommandId::GUIViewMsgWin})
        EXPECT_TRUE(Action(command).Checked()) << CommandName(command).toStdString();
    EXPECT_FALSE(main.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(main.geometry().size(), place.size());
    // The message window stays right above the status bar.
    EXPECT_EQ(Part<TPanel>(main, "Pnl_Msgs")->Top() + Part<TPanel>(main, "Pnl_Msgs")->Height(), Part<TPageScroller>(main, "PgScrlr_SttsBr")->Top());
}

TEST_F(MainCommandsTest, TheTwoImageScaleTogglesFlipOnlyTheirOwnMarkAndBit) {
    TkvGE& graph = NewGraph();
    // The two toggles work on related bits; each must clear only its own job mode bit and check
    // mark.
    const TGEJobModesSet before = graph.JobMode();
    Action(TCommandId::JMScaleObjsCapsImgs).Action()->trigger();
    // The first trigger clears gejmScaleObjectsCaptionsImages and leaves gejmScaleObjectImage, so
    // the other toggle stays checked.
    EXPECT_EQ(graph.JobMode(), before & ~JobModeBit(gejmScaleObjectsCaptionsImages));
    EXPECT_FALSE(Action(TCommandId::JMScaleObjsCapsImgs).Checked());
    EXPECT_TRUE(Action(TCommandId::JMScaleObjsImgs).Checked());
    Action(TCommandId::JMScaleObjsImgs).Action()->trigger();
    EXPECT_EQ(graph.JobMode(), before & ~JobModeBit(gejmScaleObjectsCaptionsImages) & ~JobModeBit(gejmScaleObjectImage));
    EXPECT_FALSE(Action(TCommandId::JMScaleObjsImgs).Checked());
}

TEST_F(MainCommandsTest, WithoutAGraphTheGraphTogglesKeepTheirCheckMarks) {
    TkvGE& graph = NewGraph();
    graph.SetJobMode(graph.JobMode() & ~JobModeBit(gejmViewGrid));
    NewGraph();
    main.Documents()->Documents().PreviousDocument();
    EXPECT_FALSE(Action(TCommandId::GEViewGrid).Checked());  // marks follow the graph shown
    main.Documents()->Documents().CloseProject();
    // With the project closed, no graph is current.
    ASSERT_EQ(main.CurrentGraph(), nullptr);
    for (const TCommandId command : {TCommandId::GEViewGrid, TCommandId::GEViewLinks, TCommandId::JMGEDesign}) {
        const bool before = Action(command).Checked();
        // With no graph to change, a trigger must leave the check mark as it was.
        Action(command).Action()->trigger();
        EXPECT_EQ(Action(command).Checked(), before) << CommandName(command).toStdString();
    }
}

TEST_F(MainCommandsTest, TheStatusBarFollowsTheGraphShown) {
    TMainStatusBar& bar = main.StatusBar();
    // Before any application state is set, the panel shows only its prefix.
    EXPECT_EQ(PanelText(bar.Pnl_AppState), "as=");
    TkvGE& graph = NewGraph();
    EXPECT_EQ(PanelText(bar.Pnl_GraphsCount), "gc=1");
    EXPECT_EQ(PanelText(bar.Pnl_NodesCount), "nc=0");
    graph.AddNode(40, 40, nullptr, -1);
    graph.AddNode(140, 40, nullptr, -1);
    // AddNode numbers nodes from 1 in a new graph, so this link joins the two nodes just added.
    graph.AddLink(1, 2, nullptr, -1);
    EXPECT_EQ(PanelText(bar.Pnl_NodesCount), "nc=2");
    EXPECT_EQ(PanelText(bar.Pnl_LinksCount), "lc=1");
    EXPECT_TRUE(PanelText(bar.Pnl_State).startsWith("ges="));
    // "ges=" and eight digits, one per state bit, make 12 characters.
    EXPECT_EQ(PanelText(bar.Pnl_State).size(), 12);
    // The state word is shown as it changes, also when no paint follows (a drag ends by
    // painting first and clearing its bit afterwards).
    TGEViewState& view = graph.ViewState();
    // These two values place gesModified in the last digit and gesDragging in the second:
    // 01000001.
    view.SetState(gesDragging | gesModified);
    EXPECT_EQ(PanelText(bar.Pnl_State), "ges=01000001");
    view.SetState(gesModified);
    EXPECT_EQ(PanelText(bar.Pnl_State), "ges=00000001");

    graph.SetScale(2.5, 0.5);
    // Scale to Unity resets both scales, 2.5 and 0.5, to 1, and the panel shows them with two
    // decimals.
    Action(TCommandId::GEScaleToUnity).Action()->trigger();
    EXPECT_EQ(graph.ScaleByX(), 1.0);
    EXPECT_EQ(PanelText(bar.Pnl_XYScale), "s:x=1.00:y=1.00");
    const QSize surface = main.View().Offscreen().size();
    // The window panel shows the origin and the size of the view's offscreen surface.
    EXPECT_EQ(PanelText(bar.Pnl_WinXYWH),
              QStringLiteral("w:x=0,y=0,w=%1,h=%2").arg(surface.width()).arg(surface.height()));
    EXPECT_TRUE(PanelText(bar.Pnl_PaintsCount).startsWith("pc="));
    // At least one paint has happened since the graph was shown.
    EXPECT_NE(PanelText(bar.Pnl_PaintsCount), "pc=0");
    EXPECT_EQ(PanelText(bar.Pnl_ObjId), "id=");
    // Index 1 is the node with id 2. Focusing it and repainting puts its id into the panel.
    graph.Selection().AddStateBits(graph.ObjectByIndex(1), geosFocused);
    graph.Repaint();
    EXPECT_EQ(PanelText(bar.Pnl_ObjId), "id=2");
}

TEST_F(MainCommandsTest, TheXYDialogSetsItsModeAndAppliesToTheGraphShown) {
    TkvGE& graph = NewGraph();
    const int node = graph.AddNode(40, 40, nullptr, -1);
    // One dialog serves several commands. Each trigger sets the title, labels and fields for that
    // command, and Apply acts in the mode the last trigger set.
    TFrm_DoXYOprtn& dialog = main.GraphCommands().XYDialog();

    Action(TCommandId::GEWindowToXY).Action()->trigger();
    EXPECT_EQ(dialog.windowTitle(), "Window to X:Y");
    EXPECT_EQ(dialog.Lbl_X->text(), "X ");
    dialog.Edt_X->setText("30");
    dialog.Edt_Y->setText("-20");
    // Return in the Y field applies both values, as OK does.
    QTest::keyClick(dialog.Edt_Y, Qt::Key_Return);
    EXPECT_EQ(graph.WinX(), 30);
    EXPECT_EQ(graph.WinY(), -20);
    EXPECT_TRUE(dialog.isVisible());  // OK leaves it open

    Action(TCommandId::GERecalcScaleTo).Action()->trigger();
    EXPECT_EQ(dialog.windowTitle(), "Recalc Scale to");
    EXPECT_EQ(dialog.Edt_X->text(), "1");
    EXPECT_EQ(dialog.Edt_Y->text(), "1");

    Action(TCommandId::GESetXYScaleTo).Action()->trigger();
    dialog.Edt_X->setText("2");
    dialog.Edt_Y->setText("0.5");
    dialog.Apply();
    EXPECT_EQ(graph.ScaleByX(), 2.0);
    EXPECT_EQ(graph.ScaleByY(), 0.5);

    Action(TCommandId::ChangeObjsFontSize).Action()->trigger();
    EXPECT_EQ(dialog.windowTitle(), "Change Font Size");
    EXPECT_EQ(dialog.Lbl_X->text(), "Old");
    EXPECT_EQ(dialog.Lbl_Y->text(), "New");
    // The Old field starts at 7 and the New field at 8; applying sets the node's caption font to
    // 8.
    EXPECT_EQ(dialog.Edt_X->text(), "7");
    EXPECT_EQ(dialog.Edt_Y->text(), "8");
    dialog.Apply();
    EXPECT_EQ(graph.ObjectByIndex(node)->CaptionFont()->Size(), 8);

    // A field that is no number is reported, and the graph stays as it was.
    Action(TCommandId::GEWindowToXY).Action()->trigger();
    dialog.Edt_X->setText("left");
    dialog.Apply();
    // WinX keeps the 30 set by the first apply.
    EXPECT_EQ(graph.WinX(), 30);

    QTest::keyClick(dialog.Edt_X, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(MainCommandsTest, GEFunctionsRunOnTheGraphShown) {
    TkvGE& graph = NewGraph();
    graph.AddNode(40, 40, nullptr, -1);
    graph.AddNode(140, 40, nullptr, -1);
    graph.AddLink(1, 2, nullptr, -1);
    graph.SetWindow(25, 35);
    // Window to Zero moves the origin from (25, 35) back to (0, 0).
    Action(TCommandId::GEWindowToZero).Action()->trigger();
    EXPECT_EQ(QPoint(graph.WinX(), graph.WinY()), QPoint(0, 0));
    Action(TCommandId::GEInvertAllLinks).Action()->trigger();
    // Inverting swaps a link's ends, so the link from id 1 to id 2 now goes out of id 2.
    EXPECT_EQ(static_cast<TkvGELink*>(graph.ObjectByIndex(2))->OutId(), 2);
    graph.SetMouseX(40);
    graph.SetMouseY(40);
    Action(TCommandId::GEAddObj).Action()->trigger();  // an object is under the pointer
    EXPECT_EQ(graph.NodesCount(), 2);
    graph.SetMouseX(300);
    graph.SetMouseY(200);
    // At (300, 200), clear of both nodes, a third node is added.
    Action(TCommandId::GEAddObj).Action()->trigger();
    EXPECT_EQ(graph.NodesCount(), 3);
}

TEST_F(MainCommandsTest, FindAnObjectFindsByNameAndSelectAllSelects) {
    TkvGE& graph = NewGraph();
    graph.AddNode(40, 40, nullptr, -1);
    TkvGECustomObj* wanted = graph.ObjectByIndex(graph.AddNode(900, 700, nullptr, -1));
    wanted->SetName("Wanted");
    QString answer = "Wanted";
    // The name prompt is replaced by a callback, so the test answers it without a dialog.
    main.GraphCommands().OnAskObjectName = [&] { return answer; };
    Action(TCommandId::GEFindObject).Action()->trigger();
    EXPECT_EQ(graph.Selection().Focused(), wanted);
    const QPoint shown = QPoint(900 - graph.WinX(), 700 - graph.WinY());
    // The window is moved so the found node at (900, 700) lies inside the view. Its place on
    // screen is the graph position minus the window origin.
    EXPECT_TRUE(main.View().rect().contains(shown));
    answer = "Missing";
    const QPoint window(graph.WinX(), graph.WinY());
    Action(TCommandId::GEFindObject).Action()->trigger();  // reported, nothing moves
    EXPECT_EQ(QPoint(graph.WinX(), graph.WinY()), window);

    Action(TCommandId::GESelectAllNodes).Action()->trigger();
    // Select All takes both nodes.
    EXPECT_EQ(graph.Selection().Items().size(), 2u);
}

TEST_F(MainCommandsTest, CopyWorksOnlyWhileTheGraphViewHasTheFocusAndPasteBringsTheObjects) {
    TkvGE& first = NewGraph();
    first.AddNode(40, 40, nullptr, -1);
    first.AddNode(140, 40, nullptr, -1);
    first.AddLink(1, 2, nullptr, -1);
    // Indexes 0 to 2 are both nodes and the link.
    for (int i = 0; i < 3; ++i) first.Selection().Add(first.ObjectByIndex(i));
    // QApplication::focusWidget reports a widget only in the active window, so the window is
    // activated before focus is set.
    QApplication::setActiveWindow(&main);
    // Plain text goes on the clipboard first, so a copy that wrote nothing shows up as the
    // component format missing.
    QGuiApplication::clipboard()->setText("nothing of ours");

    main.Inspector()->kvOI->setFocus();
    // With the inspector focused, Copy doesn't reach the graph and puts no components on the
    // clipboard.
    Action(TCommandId::Copy).Action()->trigger();
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(ComponentsMimeType()));
    main.View().setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &main.View());
    Action(TCommandId::Copy).Action()->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(ComponentsMimeType()));

    TkvGE& second = NewGraph();
    second.AddNode(10, 10, nullptr, -1);
    second.SetMouseX(200);
    second.SetMouseY(150);
    Action(TCommandId::JMAdjstToGrd).Action()->trigger();  // the first node lands exactly at the pointer
    Action(TCommandId::Paste).Action()->trigger();
    // The two pasted nodes and the link come after the node already there: nodes at indexes 1 and
    // 2 with new ids 2 and 3, and the link at index 3 joining them.
    ASSERT_EQ(second.NodesCount(), 3);
    ASSERT_EQ(second.LinksCount(), 1);
    auto* link = static_cast<TkvGELink*>(second.ObjectByIndex(3));
    EXPECT_EQ(QPoint(link->OutId(), link->InpId()), QPoint(2, 3));
    EXPECT_EQ(second.ObjectByIndex(1)->GetPosition(), QPoint(200, 150));
    EXPECT_EQ(main.StatusBar().Pnl_NodesCount->Caption(), "nc=3");
    // Both graphs work with the window's one list, which holds what the paste read.
    EXPECT_EQ(&first.ClipboardList(), &main.Documents()->ClipboardList());
    EXPECT_EQ(&second.ClipboardList(), &main.Documents()->ClipboardList());
    EXPECT_EQ(main.Documents()->ClipboardList().Items(),
              std::vector<TComponent*>({second.ObjectByIndex(1), second.ObjectByIndex(2), link}));

    // Cut removes the selected pasted objects, leaving the one original node, and empties the
    // shared list.
    Action(TCommandId::Cut).Action()->trigger();
    EXPECT_EQ(second.NodesCount(), 1);
    EXPECT_EQ(second.LinksCount(), 0);
    EXPECT_TRUE(main.Documents()->ClipboardList().Items().empty());
}

// A paste of many nodes adds them one by one; the inspector's object list is filled once after
// it instead of once per node, so the window answers again soon (it used to take minutes).
TEST_F(MainCommandsTest, APasteOfManyNodesEndsSoonAndTheInspectorListsThemOnce) {
    constexpr int kNodes = 20000;
    TkvGE source;  // not the window's: its additions reach no inspector
    source.Model().Reserve(kNodes);
    // Nodes go in rows of 200, 30 pixels apart, so i = 200 starts the second row at (0, 30).
    for (int i = 0; i < kNodes; ++i) source.AddNode(i % 200 * 30, i / 200 * 30, nullptr, -1);
    for (TkvGECustomObj* object : source.Objects()) source.Selection().Add(object);
    // CopyToClipboard returns how many objects it copied, here every node.
    ASSERT_EQ(source.CopyToClipboard(), kNodes);
    TkvGE& graph = NewGraph();

    QElapsedTimer pasting;
    pasting.start();
    Action(TCommandId::Paste).Action()->trigger();
    // processEvents runs any inspector update the paste queued, inside the timed span.
    QApplication::processEvents();
    EXPECT_LT(pasting.elapsed(), 20000);
    ASSERT_EQ(graph.NodesCount(), kNodes);
    const QComboBox* objects = main.Inspector()->CmboBxEx_OIObjs;
    // MatchContains lets a combo item show more than the name. Finding the last node shows the
    // list was filled after the paste ended.
    EXPECT_GE(objects->findText(graph.ObjectByIndex(kNodes - 1)->Name(), Qt::MatchContains), 0);
}

// Without the "/d" switch the handler of unexpected errors shows a line of its time stamp
// alone: a paste that fails writes its own line saying what failed, and the graph stays as it was.
TEST_F(MainCommandsTest, AFailedPasteSaysWhatFailedAndLeavesTheGraphAsItWas) {
    TkvGE& source = NewGraph();
    source.AddNode(40, 40, nullptr, -1);
    source.AddNode(140, 40, nullptr, -1);
    source.Selection().Add(source.ObjectByIndex(0));
    source.Selection().Add(source.ObjectByIndex(1));
    ASSERT_EQ(source.CopyToClipboard(), 2);
    // The copied bytes are a valid stream, which the second case cuts in half.
    const QByteArray copied = QGuiApplication::clipboard()->mimeData()->data(ComponentsMimeType());
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"not a component stream", QByteArray("\x01\x02 not components at all")},
        {"cut short", copied.left(copied.size() / 2)},
    };
    TkvGE& target = NewGraph();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The clipboard takes ownership of the QMimeData set on it.
        auto* data = new QMimeData;
        data->setData(ComponentsMimeType(), c.content);
        QGuiApplication::clipboard()->setMimeData(data);
        // The message pane is cleared for each case, so only this paste's lines are counted.
        Part<TkvRichEdit>(main, "RchEdt_Msgs")->Clear();
        Action(TCommandId::Paste).Action()->trigger();
        // No nodes after either case: a failed paste adds nothing partway.
        EXPECT_EQ(target.NodesCount(), 0);
        const QStringList lines = PaneLines(*Part<TkvRichEdit>(main, "RchEdt_Msgs"));
        // A single line shows the paste reported its own failure and no second line was added for
        // it.
        ASSERT_EQ(lines.size(), 1);
        // "hh:mm:ss Nothing pasted: " and the reason.
        EXPECT_TRUE(lines[0].mid(9).startsWith("Nothing pasted: ")) << lines[0].toStdString();
        // A reason more than three characters long must follow the prefix.
        EXPECT_GT(lines[0].mid(9).size(), QString("Nothing pasted: ").size() + 3) << lines[0].toStdString();
    }
}

TEST_F(MainCommandsTest, ExportPictureWritesTheFormatItsNameAsksFor) {
    TkvGE& graph = NewGraph();
    graph.AddNode(40, 40, nullptr, -1);
    // The .png suffix asks for PNG. QImage reading the file back non-null shows it is a readable
    // image.
    const QString file = tmp.Path("graph.png");
    // The file dialog is replaced by a callback that returns the path.
    main.GraphCommands().OnChooseExportFile = [&] { return file; };
    Action(TCommandId::ExportPicture).Action()->trigger();
    QImage picture(file);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 0);
}

TEST_F(MainCommandsTest, TheScrollButtonsMoveABarTooLongForItsBandByOneButton) {
    // A client width of 300 is too narrow for the whole tool bar, so the scroll arrows appear.
    main.SetClientWidth(300);
    QApplication::processEvents();
    QToolBar* bar = Commands().ToolBar();
    QWidget* scroller = main.findChild<QWidget*>("UpDwn_TlBrScroller");
    ASSERT_NE(scroller, nullptr);
    const QList<QToolButton*> arrows = scroller->findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    // Positions are taken relative to the tool bar panel, so only the bar's scroll offset changes
    // them.
    const QPoint start = bar->mapTo(Part<TPanel>(main, "Pnl_TlBr")->Widget(), QPoint(0, 0));
    // The second arrow scrolls forward: the bar moves left by the width of its first button, Exit.
    QTest::mouseClick(arrows.at(1), Qt::LeftButton);
    const int moved = start.x() - bar->mapTo(Part<TPanel>(main, "Pnl_TlBr")->Widget(), QPoint(0, 0)).x();
    EXPECT_EQ(moved, bar->widgetForAction(Action(TCommandId::Exit).Action())->width());
    QTest::mouseClick(arrows.at(0), Qt::LeftButton);
    // The first arrow brings the bar back to where it started.
    EXPECT_EQ(bar->mapTo(Part<TPanel>(main, "Pnl_TlBr")->Widget(), QPoint(0, 0)), start);
}

// The colour of a pixel of what the widget shows now.
TColor PixelColor(QWidget* widget, QPoint at) {
    return ColorFromQColor(widget->grab().toImage().pixelColor(at));
}
// Turns a TColor into the QColor that ResolveColor gives and back, the form in which PixelColor
// reports a painted pixel.
TColor Fixed(TColor color) { return ColorFromQColor(ResolveColor(color)); }

TEST_F(MainCommandsTest, TheBarsAreDrawnInTheirColourMapsColours) {
    NewGraph();
    QApplication::processEvents();
    QToolBar* selector = main.Documents()->Selector().Bar();
    QAction* graphButton = nullptr;
    // The last visible selector action is the button of the graph just made.
    for (QAction* action : selector->actions())
        if (action->isVisible()) graphButton = action;
    ASSERT_NE(graphButton, nullptr);
    QMenuBar* menuBar = Commands().MenuBar();
    QToolBar* toolBar = Commands().ToolBar();
    QAction* editMenu = menuBar->actions().at(1);
    // A bar's item is hot under the pointer; a menu bar's also while its menu is open.
    const auto hover = [](QWidget* bar, QRect item) {
        QTest::mouseMove(bar, item.center());
        QApplication::processEvents();
    };
    struct Case {
        const char* bar;
        QWidget* widget;
        TkvXPColorMap* map;
        QRect item;
        TColor selection;
        std::function<void()> makeHot;
    };
    const QRect editItem = menuBar->actionGeometry(editMenu);
    const QRect newGraphButton = toolBar->widgetForAction(Action(TCommandId::FileNewGraph).Action())->geometry();
    const QRect graphItem = selector->widgetForAction(graphButton)->geometry();
    // The menu bar's hot colour is read from its own map; the other two bars are checked against
    // fixed selection values.
    for (const Case& c :
         {Case{"menu bar", menuBar, Part<TkvXPColorMap>(main, "kvStableXPClrMp_MainMenuBar"), editItem,
               Part<TkvXPColorMap>(main, "kvStableXPClrMp_MainMenuBar")->SelectedColor(), [&] { menuBar->setActiveAction(editMenu); }},
          Case{"tool bar", toolBar, Part<TkvXPColorMap>(main, "kvStableXPClrMp_ToolBar"), newGraphButton, 10337772,
               [&] { hover(toolBar, newGraphButton); }},
          Case{"selector bar", selector, Part<TkvXPColorMap>(main, "kvStblXPClrMp_GESlctr"), graphItem, 11070366,
               [&] { hover(selector, graphItem); }}}) {
        SCOPED_TRACE(c.bar);
        // HighlightColor and UnusedColor have one value in all three maps.
        EXPECT_EQ(c.map->HighlightColor(), 15921906);
        EXPECT_EQ(c.map->UnusedColor(), 15921906);
        const QPoint edge(c.item.left() + 2, c.item.center().y());
        // A point near the right end, clear of any item, shows the map's base colour.
        EXPECT_EQ(PixelColor(c.widget, QPoint(c.widget->width() - 2, c.widget->height() / 2)), Fixed(c.map->Color()));
        c.makeHot();
        // Two pixels inside the item's left edge, at mid height, shows the selection colour once
        // the item is hot.
        EXPECT_EQ(PixelColor(c.widget, edge), Fixed(c.selection));
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        // Open popups are closed and the pointer is parked near the bar's lower right corner, so
        // the next case starts with nothing hot.
        QTest::mouseMove(c.widget, QPoint(c.widget->width() - 2, c.widget->height() - 2));
    }
    // The current graph's button is checked: away from the pointer it shows the highlight colour.
    EXPECT_EQ(PixelColor(selector, {graphItem.left() + 2, graphItem.center().y()}), Fixed(15921906));
}

TEST_F(MainCommandsTest, PopupMenusShowTheirHotItemInTheMenuBarsSelectionColourAndItemsOf25Pixels) {
    for (TPopupMenu* popup : {Commands().PopupMenu(), Part<TPopupMenu>(main, "PppMnu_MsgWin"), main.Inspector()->PppMnu_OI}) {
        SCOPED_TRACE(popup->Name().toStdString());
        QMenu* menu = popup->Menu();
        // Each popup is shown at (50, 50) of the window.
        menu->popup(main.mapToGlobal(QPoint(50, 50)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QAction* first = menu->actions().first();
        EXPECT_EQ(menu->actionGeometry(first).height(), 25);
        menu->setActiveAction(first);
        const QRect item = menu->actionGeometry(first);
        // The colour is checked only when the first item is enabled.
        if (first->isEnabled()) {
            EXPECT_EQ(PixelColor(menu, {item.left() + 2, item.center().y()}),
                      Fixed(Part<TkvXPColorMap>(main, "kvStableXPClrMp_MainMenuBar")->SelectedColor()));
        }
        menu->hide();
    }
}

TEST_F(MainCommandsTest, BothToolsTabSetsDrawTheSelectedTabAndTheOthersInTheirColours) {
    // A console is set first, because the right tab set belongs to its page.
    main.SetConsole(std::make_unique<TMainFormConsole>(main));
    QApplication::processEvents();
    TkvTabSet* left = main.Inspector()->TbSt_ToolsLeft;
    TkvTabSet* right = main.Console()->Page().TbSt_ToolsRight;
    EXPECT_EQ(right->HintForTab(1), "Logic Server Interface (listener)");
    EXPECT_EQ(left->HintForTab(0), "Object Inspector");
    struct Case {
        TkvTabSet* tabs;
        int tab;
        TColor color;
    };
    // Tab 0 of each set shares one colour, and the right set's tab 1 has another.
    for (const Case& c : {Case{left, 0, 10337772}, Case{right, 0, 10337772}, Case{right, 1, 14279927}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.tabs->Name()).arg(c.tab).toStdString());
        // The probe lies three pixels inside the tab's top-left corner.
        EXPECT_EQ(PixelColor(c.tabs, c.tabs->tabRect(c.tab).topLeft() + QPoint(3, 3)), c.color);
    }
}

TEST_F(MainCommandsTest, TheStatusBarScrollsSidewaysOnlyWhileItsBandIsTooShort) {
    TBarScroller* scroller = Part<TPageScroller>(main, "PgScrlr_SttsBr")->Scroller();
    QWidget* bar = Part<TPanel>(main, "Pnl_StatusBar")->Widget();
    const auto barLeft = [&] { return bar->mapTo(Part<TPageScroller>(main, "PgScrlr_SttsBr")->Widget(), QPoint(0, 0)).x(); };
    // A width of 200 is too short for the status bar's panels and 1600 is long enough.
    for (const int width : {200, 1600}) {
        SCOPED_TRACE(width);
        main.SetClientWidth(width);
        // The arrows come or go, then the band is laid out again.
        QApplication::processEvents();
        QApplication::processEvents();
        const bool narrow = width == 200;
        EXPECT_EQ(Part<TPageScroller>(main, "PgScrlr_SttsBr")->Width(), width);
        EXPECT_EQ(scroller->ArrowsShown(), narrow);
        const QList<QToolButton*> arrows = scroller->findChildren<QToolButton*>();
        ASSERT_EQ(arrows.size(), 2);
        // Each new width starts with the bar scrolled to its left end.
        EXPECT_EQ(barLeft(), 0);
        if (narrow) {
            // The panel at the right end of the band comes into view.
            const QWidget* room = scroller->Area()->viewport();
            // The panel under the viewport's last pixel column is the one cut off at the right.
            const QWidget* atEnd = bar->childAt(room->width() - 1, bar->height() / 2);
            ASSERT_NE(atEnd, nullptr);
            QTest::mouseClick(arrows.at(1), Qt::LeftButton);
            // One forward click moves the bar left by exactly that panel's width.
            EXPECT_EQ(barLeft(), -atEnd->width());
            QTest::mouseClick(arrows.at(0), Qt::LeftButton);
            EXPECT_GT(barLeft(), -atEnd->width());
        }
        // When narrow, the bar stays wide enough to reach the paints-count panel's right edge;
        // when wide, it fills the band.
        EXPECT_GE(bar->width(), narrow ? main.StatusBar().Pnl_PaintsCount->Widget()->geometry().right() : width);
    }
}

TEST_F(MainCommandsTest, TheSplitterOfTheTopBandSharesItBetweenTheMenuBarAndTheSelectorBar) {
    QApplication::processEvents();
    QSplitter* splitter = Commands().MenuSplitter();
    ASSERT_EQ(splitter->count(), 2);
    QWidget* menuBar = splitter->widget(0);
    QWidget* selector = splitter->widget(1);
    EXPECT_EQ(menuBar, Commands().MenuBar());
    // The menu bar, the handle and the selector fill the top panel's width without a gap.
    EXPECT_EQ(menuBar->width() + splitter->handleWidth() + selector->width(), Part<TPanel>(main, "Pnl_Top_Menu")->Width());
    const int menuWidth = menuBar->width();
    const int selectorWidth = selector->width();
    // A drag of the handle 60 pixels to the left.
    QWidget* handle = splitter->handle(1);
    const QPoint grip(handle->width() / 2, handle->height() / 2);
    // Events go straight to the handle, with positions in its own coordinates.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, handle->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    send(QEvent::MouseMove, grip - QPoint(60, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grip - QPoint(60, 0), Qt::NoButton);
    // EXPECT_NEAR allows a pixel of rounding in the new width.
    EXPECT_NEAR(menuBar->width(), menuWidth - 60, 1);
    // Whatever width the menu bar loses, the selector gains.
    EXPECT_EQ(menuBar->width() + selector->width(), menuWidth + selectorWidth);
}

TEST_F(MainCommandsTest, CtrlClickPicksADesignableControlForTheInspector) {
    TPanel* panel = main.StatusBar().Pnl_NodesCount;
    TkvOIModel& inspector = main.Inspector()->kvOI->Inspector();
    QTest::mouseClick(panel->Widget(), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_FALSE(inspector.ObjectCount() == 1 && inspector.Objects(0) == panel);  // not listed outside the designer

    // Setting the GUI designer job mode checks its command and lets Ctrl+click pick controls.
    main.StateWords().SetAppJobMode(AppJobModeBit(ajmGUIDesigner));
    EXPECT_TRUE(Action(TCommandId::JMGUIDesigner).Checked());
    QTest::mouseClick(panel->Widget(), Qt::LeftButton);
    EXPECT_FALSE(inspector.ObjectCount() == 1 && inspector.Objects(0) == panel);  // a plain click picks nothing
    QTest::mouseClick(panel->Widget(), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(inspector.ObjectCount(), 1);
    // Only a Ctrl+click in designer mode puts the panel alone into the inspector.
    EXPECT_EQ(inspector.Objects(0), panel);
}

}  // namespace
