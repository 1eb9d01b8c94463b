// The main window's view toggles, full-screen mode and the commands of the window itself.

#include "app/MainForm.h"

#include "app/MainCommands.h"
#include "app/MainFormConsole.h"
#include "app/MainFormDocuments.h"
#include "app/MainGraphCommands.h"
#include "app/MainStatusBar.h"
#include "app/PageScroller.h"
#include "app/PaintPanel.h"
#include "controls/Action.h"
#include "controls/KvTabSet.h"
#include "controls/Panel.h"
#include "controls/Splitter.h"
#include "graph/Graph.h"

namespace {
// The toggles that show a region, checked while it shows.
const TCommandId kRegionToggles[] = {TCommandId::ViewOI,           TCommandId::GUIViewToolBar,
                                     TCommandId::GUIViewMainMenu,  TCommandId::GUIViewWinAttrs,
                                     TCommandId::GUIViewStatusBar, TCommandId::GUIViewMsgWin};
}  // namespace

// All region toggles start checked. Each bound routine reads its action's check state when it runs
// and passes it to the show method of that region.
void T_Frm_Main::BindViewCommands() {
    TMainCommands& commands = *commands_;
    CheckViewToggles(true);
    const auto bind = [this, &commands](TCommandId command, std::function<void()> run) {
        viewBindings_.push_back(commands.Bind(command, std::move(run)));
    };
    // Binds a command to a member that shows or hides a region: when the command runs, the member
    // gets the action's current check state.
    const auto toggle = [this, &commands, &bind](TCommandId command, void (T_Frm_Main::*show)(bool)) {
        TAction& action = commands.Action(command);
        bind(command, [this, &action, show] { (this->*show)(action.Checked()); });
    };
    toggle(TCommandId::ViewOI, &T_Frm_Main::ShowLeftDock);
    toggle(TCommandId::GUIViewToolBar, &T_Frm_Main::ShowToolBand);
    toggle(TCommandId::GUIViewMainMenu, &T_Frm_Main::ShowTopBand);
    toggle(TCommandId::GUIViewWinAttrs, &T_Frm_Main::ShowWindowFrame);
    toggle(TCommandId::GUIViewStatusBar, &T_Frm_Main::ShowStatusBar);
    toggle(TCommandId::GUIViewMsgWin, &T_Frm_Main::ShowMsgWin);
    // Full screen is bound like a region toggle but is not in kRegionToggles, so CheckViewToggles
    // leaves its mark alone; SetFullScreen sets that mark itself.
    toggle(TCommandId::GUIFullScrnTrigger, &T_Frm_Main::SetFullScreen);
    TAction& captions = commands.Action(TCommandId::GUIViewCapsInTlBr);
    bind(TCommandId::GUIViewCapsInTlBr, [this, &captions] { commands_->SetCaptionsInToolBar(captions.Checked()); });
    bind(TCommandId::Exit, [this] { close(); });
    bind(TCommandId::Exit_Tray, [this] { close(); });
}

// Sets the marks of all six region toggles at once, as SetFullScreen does after showing or hiding
// every region.
void T_Frm_Main::CheckViewToggles(bool checked) {
    for (const TCommandId command : kRegionToggles) commands_->Action(command).SetChecked(checked);
}

void T_Frm_Main::ShowGraph(TkvGE* graph) {
    kvPntPnl_GE->SetGraph(graph);
    // The status bar gets the number of open graphs, which is zero while no documents object
    // exists.
    const int count = documents_ ? static_cast<int>(documents_->Documents().Graphs().size()) : 0;
    statusBar_->GraphShown(graph, count);
    graphCommands_->GraphShown(graph);
}

void T_Frm_Main::ShowLeftDock(bool visible) {
    Pnl_DockLeft->SetVisible(visible);
    Spltr_OI_GE->SetVisible(visible);
    // On showing, the dock and its splitter are placed at the left edge so that alignment keeps
    // them in that order. The middle panel is then realigned so that its other regions take or
    // give back the room.
    if (visible) {
        // Back at the left edge, the splitter right of it.
        Pnl_DockLeft->SetLeft(0);
        Spltr_OI_GE->SetLeft(Pnl_DockLeft->Width());
    }
    Pnl_Middle->Realign();
}

void T_Frm_Main::ShowTopBand(bool visible) {
    Pnl_Top_Menu->SetVisible(visible);
    if (visible) Pnl_Top_Menu->SetTop(0);
    Realign();
}

void T_Frm_Main::ShowToolBand(bool visible) {
    Pnl_TlBr->SetVisible(visible);
    // The tool band goes just below the menu band when that shows, otherwise to the top, so that
    // alignment keeps it under the menu.
    if (visible) Pnl_TlBr->SetTop(Pnl_Top_Menu->Visible() ? Pnl_Top_Menu->Top() + Pnl_Top_Menu->Height() : 0);
    Realign();
}

void T_Frm_Main::ShowStatusBar(bool visible) {
    PgScrlr_SttsBr->SetVisible(visible);
    // Placed at the bottom of the client area so that bottom alignment puts it below every other
    // bottom-docked region.
    if (visible) PgScrlr_SttsBr->SetTop(ClientHeight());
    // The message window stays directly above the status bar.
    if (Pnl_Msgs->Visible()) ShowMsgWin(true);
    Realign();
}

void T_Frm_Main::ShowMsgWin(bool visible) {
    Pnl_Msgs->SetVisible(visible);
    Spltr_MsgWin_GE->SetVisible(visible);
    if (visible) {
        // Example: a status bar at top 700 and a message panel 150 high put the panel at 550, with
        // the splitter just above it. The bottom order is then splitter, panel, status bar.
        const int bottom = PgScrlr_SttsBr->Visible() ? PgScrlr_SttsBr->Top() : ClientHeight();
        Pnl_Msgs->SetTop(bottom - Pnl_Msgs->Height());
        Spltr_MsgWin_GE->SetTop(Pnl_Msgs->Top() - Spltr_MsgWin_GE->Height());
    }
    Realign();
}

// Changing the frame flag hides the window. The geometry is therefore saved before and restored
// after, and a window that was shown is shown again.
void T_Frm_Main::ShowWindowFrame(bool framed) {
    const bool shown = isVisible();
    const QRect place = geometry();
    setWindowFlag(Qt::FramelessWindowHint, !framed);
    setGeometry(place);
    if (shown) ShowAgain();
}

// Enters or leaves full screen by showing or hiding every band and dock, dropping or restoring the
// frame and the right dock's bevel, and resetting the toggle marks. The window keeps its place on
// screen.
void T_Frm_Main::SetFullScreen(bool fullScreen) {
    fullScreen_ = fullScreen;
    commands_->Action(TCommandId::GUIFullScrnTrigger).SetChecked(fullScreen);
    const bool shown = isVisible();
    const QRect place = geometry();
    // The window stays hidden while the bands change, and it is shown again at the end only when
    // it was visible before.
    hide();
    ShowStatusBar(!fullScreen);
    ShowLeftDock(!fullScreen);
    ShowToolBand(!fullScreen);
    ShowTopBand(!fullScreen);
    Pnl_DockRight->SetBevelOuter(fullScreen ? bvNone : bvLowered);
    setWindowFlag(Qt::FramelessWindowHint, fullScreen);
    // The message window is placed after the status bar, because its position is taken from the
    // status bar's final state.
    ShowMsgWin(!fullScreen);
    if (console_) console_->Page().TbSt_ToolsRight->SetVisible(!fullScreen);
    CheckViewToggles(!fullScreen);
    setGeometry(place);
    if (shown) ShowAgain();
}

void T_Frm_Main::ShowAgain() {
    // A new frame makes a new window, which takes the keyboard again so that the shortcuts work.
    show();
    raise();
    activateWindow();
}
