#pragma once

#include <functional>

class T_Frm_Main;

// The shell's own work at the entry points of the run. The program entry and the main window
// call each slot at its moment; an empty slot does nothing there.
struct TShellHooks {
    // Start-up stage 1: from the main window's creation, while it is being created.
    std::function<void(T_Frm_Main&)> Stage1;
    // Start-up stage 2: on the main window's first activation only.
    std::function<void(T_Frm_Main&)> Stage2;
    // Asked on every request to close the main window: may it close now? Empty allows.
    std::function<bool(T_Frm_Main&)> CloseQuery;
    // The shutdown sequence: once, when a close request went ahead.
    std::function<void(T_Frm_Main&)> Shutdown;
    // Loads the start-up theme, if there is one to load: after every window exists and before
    // the event loop runs.
    std::function<void(T_Frm_Main&)> LoadStartupTheme;
};
