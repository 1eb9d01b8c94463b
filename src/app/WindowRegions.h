#pragma once

#include "app/CommandBinding.h"

#include <QRect>

#include <functional>
#include <vector>

class TForm;
class TMainCommands;
class TPageScroller;
class TPanel;
class TSplitter;

// The main window's regions that the view shows and hides.
struct TWindowRegionPanels {
    // The menu bar with the graph selector bar.
    TPanel* TopBand = nullptr;
    TPanel* ToolBand = nullptr;
    TPanel* WorkingArea = nullptr;
    TPanel* LeftDock = nullptr;
    TSplitter* LeftDockSplitter = nullptr;
    TPanel* RightDock = nullptr;
    TSplitter* MessagesSplitter = nullptr;
    TPanel* Messages = nullptr;
    TPageScroller* StatusBand = nullptr;
};

// The main window's view: the toggles that show each region, checked while it shows, and
// full-screen mode, which hides every region but the working area's page, and the window frame;
// leaving it shows them all again, also those hidden before.
class TWindowRegions {
public:
    // `sideToolsShown` shows or hides what other parts add beside the working area's page.
    TWindowRegions(TForm& window, TWindowRegionPanels panels, TMainCommands& commands,
                   std::function<void(bool)> sideToolsShown);

    bool FullScreen() const { return fullScreen_; }
    void SetFullScreen(bool fullScreen);
    void ShowLeftDock(bool visible);
    void ShowToolBand(bool visible);
    void ShowTopBand(bool visible);
    void ShowStatusBar(bool visible);
    void ShowMsgWin(bool visible);
    // A sizeable frame, or none.
    void ShowWindowFrame(bool framed);

    // The band between the tool bar and the status bar, shared by the working area, the
    // splitter and the message panel.
    QRect MiddleRoom() const;

private:
    // The view toggles' check marks: checked while their region shows.
    void CheckToggles(bool checked);
    // Shows the window after its frame changed, active.
    void ShowAgain();

    TForm& window_;
    TWindowRegionPanels panels_;
    TMainCommands& commands_;
    std::function<void(bool)> sideToolsShown_;
    std::vector<TCommandBinding> bindings_;
    bool fullScreen_ = false;
};
