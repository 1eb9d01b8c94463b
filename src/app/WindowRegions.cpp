/*
 * Shows and hides the main window's regions from the view commands and switches full-screen mode.
 * The constructor checks the six region toggles and binds seven commands, each to a method that
 * reads its action's check mark when it runs; bindings_ keeps these bindings. A shown panel is
 * moved back to its edge, so that the window's alignment stacks it in the right order, and then
 * the window or area is realigned. Full-screen hides the window, sets every region and the frame
 * to one value and checks the toggles again, then restores the old geometry.
 */
#include "app/WindowRegions.h"

#include "app/MainCommands.h"
#include "app/PageScroller.h"
#include "controls/Action.h"
#include "controls/Form.h"
#include "controls/Panel.h"
#include "controls/Splitter.h"

#include <algorithm>

namespace {
// The toggles that show a region, checked while it shows.
const TCommandId kRegionToggles[] = {TCommandId::ViewOI,           TCommandId::GUIViewToolBar,
                                     TCommandId::GUIViewMainMenu,  TCommandId::GUIViewWinAttrs,
                                     TCommandId::GUIViewStatusBar, TCommandId::GUIViewMsgWin};
}  // namespace

TWindowRegions::TWindowRegions(TForm& window, TWindowRegionPanels panels, TMainCommands& commands,
                               std::function<void(bool)> sideToolsShown)
    : window_(window), panels_(panels), commands_(commands), sideToolsShown_(std::move(sideToolsShown)) {
    // All regions start shown, so their toggles start checked; the full-screen toggle is not among
    // them.
    CheckToggles(true);
    const auto toggle = [this](TCommandId command, void (TWindowRegions::*show)(bool)) {
        TAction& action = commands_.Action(command);
        // The command reads the action's check mark when it runs, so the check mark, not an
        // argument, decides what shows.
        bindings_.push_back(commands_.Bind(command, [this, &action, show] { (this->*show)(action.Checked()); }));
    };
    toggle(TCommandId::ViewOI, &TWindowRegions::ShowLeftDock);
    toggle(TCommandId::GUIViewToolBar, &TWindowRegions::ShowToolBand);
    toggle(TCommandId::GUIViewMainMenu, &TWindowRegions::ShowTopBand);
    toggle(TCommandId::GUIViewWinAttrs, &TWindowRegions::ShowWindowFrame);
    toggle(TCommandId::GUIViewStatusBar, &TWindowRegions::ShowStatusBar);
    toggle(TCommandId::GUIViewMsgWin, &TWindowRegions::ShowMsgWin);
    toggle(TCommandId::GUIFullScrnTrigger, &TWindowRegions::SetFullScreen);
}

void TWindowRegions::CheckToggles(bool checked) {
    for (const TCommandId command : kRegionToggles) commands_.Action(command).SetChecked(checked);
}

QRect TWindowRegions::MiddleRoom() const {
    int top = 0;
    // The room starts below the lower edge of the lower visible top band, or at 0 when neither
    // band shows.
    for (const TPanel* band : {panels_.TopBand, panels_.ToolBand})
        if (band->Visible()) top = std::max(top, band->Top() + band->Height());
    const int bottom = panels_.StatusBand->Visible() ? panels_.StatusBand->Top() : window_.ClientHeight();
    // With bands at 0..24 and 24..52 and the status bar at 570 in a 600-high client, the room is y
    // 52 with height 518; the height never goes below 0.
    return QRect(0, top, window_.ClientWidth(), std::max(0, bottom - top));
}

void TWindowRegions::ShowLeftDock(bool visible) {
    panels_.LeftDock->SetVisible(visible);
    panels_.LeftDockSplitter->SetVisible(visible);
    if (visible) {
        // Back at the left edge, the splitter right of it.
        panels_.LeftDock->SetLeft(0);
        // The splitter goes at the dock's right edge, so alignment keeps it to the right of the
        // dock.
        panels_.LeftDockSplitter->SetLeft(panels_.LeftDock->Width());
    }
    panels_.WorkingArea->Realign();
}

void TWindowRegions::ShowTopBand(bool visible) {
    panels_.TopBand->SetVisible(visible);
    if (visible) panels_.TopBand->SetTop(0);
    window_.Realign();
}

void TWindowRegions::ShowToolBand(bool visible) {
    panels_.ToolBand->SetVisible(visible);
    // Placed under the top band when that shows, so it stacks below the menu and not above it.
    if (visible)
        panels_.ToolBand->SetTop(panels_.TopBand->Visible() ? panels_.TopBand->Top() + panels_.TopBand->Height() : 0);
    window_.Realign();
}

void TWindowRegions::ShowStatusBar(bool visible) {
    panels_.StatusBand->SetVisible(visible);
    // Put at the client's bottom, so it stacks below the message window.
    if (visible) panels_.StatusBand->SetTop(window_.ClientHeight());
    // The message window stays directly above the status bar.
    if (panels_.Messages->Visible()) ShowMsgWin(true);
    window_.Realign();
}

void TWindowRegions::ShowMsgWin(bool visible) {
    panels_.Messages->SetVisible(visible);
    panels_.MessagesSplitter->SetVisible(visible);
    if (visible) {
        const int bottom = panels_.StatusBand->Visible() ? panels_.StatusBand->Top() : window_.ClientHeight();
        // The message window's bottom meets the status bar's top, or the client's bottom without a
        // status bar; its splitter goes right above it.
        panels_.Messages->SetTop(bottom - panels_.Messages->Height());
        panels_.MessagesSplitter->SetTop(panels_.Messages->Top() - panels_.MessagesSplitter->Height());
    }
    window_.Realign();
}

void TWindowRegions::ShowWindowFrame(bool framed) {
    const bool shown = window_.isVisible();
    const QRect place = window_.geometry();
    // Changing a window flag hides a visible Qt window, so the geometry is kept before the change
    // and set again after it.
    window_.setWindowFlag(Qt::FramelessWindowHint, !framed);
    window_.setGeometry(place);
    if (shown) ShowAgain();
}

void TWindowRegions::SetFullScreen(bool fullScreen) {
    fullScreen_ = fullScreen;
    commands_.Action(TCommandId::GUIFullScrnTrigger).SetChecked(fullScreen);
    const bool shown = window_.isVisible();
    const QRect place = window_.geometry();
    // Hidden while every region changes, so the window shows only once, when all is done.
    window_.hide();
    // The status bar comes before the message window, so the message window is placed against the
    // final status bar.
    ShowStatusBar(!fullScreen);
    ShowLeftDock(!fullScreen);
    ShowToolBand(!fullScreen);
    ShowTopBand(!fullScreen);
    // The right dock loses its lowered bevel in full-screen.
    panels_.RightDock->SetBevelOuter(fullScreen ? bvNone : bvLowered);
    window_.setWindowFlag(Qt::FramelessWindowHint, fullScreen);
    ShowMsgWin(!fullScreen);
    sideToolsShown_(!fullScreen);
    // Leaving full-screen checks every toggle again, because every region was just shown.
    CheckToggles(!fullScreen);
    window_.setGeometry(place);
    if (shown) ShowAgain();
}

void TWindowRegions::ShowAgain() {
    // A new frame makes a new window, which takes the keyboard again so that the shortcuts work.
    window_.show();
    // Raised and activated after show, so the window comes to the front with the keyboard.
    window_.raise();
    window_.activateWindow();
}
