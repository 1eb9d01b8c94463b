#pragma once

#include <QString>

#include <functional>

class T_Frm_Main;
class TkvAmziLSI;

// The start-up, session and shutdown steps that other parts of the shell do. The session calls
// each slot at its moment; an empty slot does nothing, and its part of the shell fills it.
struct TSessionHooks {
    // ---- logic server
    // Routes the logic server interface's console to the console page.
    std::function<void(T_Frm_Main&, TkvAmziLSI&)> AttachConsole;
    // Whether any open graph runs an ELP, and asking every running graph to finish.
    std::function<bool(T_Frm_Main&)> AnyELPRunning;
    std::function<void(T_Frm_Main&)> FinishELPs;
    // Stage 2 ends by focusing the query box when the console page is shown.
    std::function<void(T_Frm_Main&)> FocusQueryBox;

    // ---- documents (graph list, projects, reopen menu, window caption)
    // Stage 1: the graph list, the window caption, the Reopen and selector placeholders, the
    // graph view's cursor and the documents' notifications.
    std::function<void(T_Frm_Main&)> PrepareDocuments;
    std::function<void(T_Frm_Main&)> RebuildReopenMenu;
    // Opens a file as File > Open does: a project (".vpr") or a graph.
    std::function<void(T_Frm_Main&, const QString&)> OpenFile;
    // Opens the project of the last session (a resolved path; never empty).
    std::function<void(T_Frm_Main&, const QString&)> OpenProject;
    // Shutdown: closes the project and every graph.
    std::function<void(T_Frm_Main&)> CloseProject;
    // Each tick of the main window's timer: retries a pending close of the current graph.
    std::function<void(T_Frm_Main&)> RetryPendingGraphClose;
    // A close of the main window asks once to save the changes of the project and the graphs;
    // false when the user cancelled. A close by a termination signal does not ask.
    std::function<bool(T_Frm_Main&)> QuerySaveChanges;
    // Recovery copies of the modified graphs: offered each tick of the main window's timer,
    // written at once (`now`) when a termination signal ends the run, which cannot ask.
    std::function<void(T_Frm_Main&, bool now)> WriteRecoveryCopies;
    // Stage 2, once the last session's files are open: offers the copies an earlier run left.
    std::function<void(T_Frm_Main&)> OfferRecovery;

    // ---- main window commands, views and status bar
    // Stage 1: tab sets, tool bar and its captions, the PE page, mouse-down handlers, the graph
    // view's canvas wrapper and rubber band.
    std::function<void(T_Frm_Main&)> PrepareCommands;
    // Stage 2: the graph view's focus, the popup menus' style, the object selector list and the
    // application hint.
    std::function<void(T_Frm_Main&)> FinishCommands;
    // The check marks of the job mode actions follow the application job mode.
    std::function<void(T_Frm_Main&)> AppJobModeChanged;
    // The application-status panel follows the application state word.
    std::function<void(T_Frm_Main&)> AppStateChanged;

    // ---- desktop and themes
    // Reads the desktop file; answers true only when it was read without warnings or errors.
    std::function<bool(T_Frm_Main&, const QString&)> ReadDesktop;
    std::function<void(T_Frm_Main&, const QString&)> SaveDesktop;
    std::function<void(T_Frm_Main&, const QString&)> LoadTheme;

    // ---- object inspector, property editors, property descriptors, mini designer
    // Stage 1: the rich property hint, the special property editors and the mini designer.
    std::function<void(T_Frm_Main&)> PrepareInspector;
    // Stage 2: hands the descriptors to their editor and reads the descriptors file.
    std::function<void(T_Frm_Main&, const QString&)> ReadPropertyDescriptors;

    // ---- objects pack
    std::function<void(T_Frm_Main&)> CreateObjectsPack;
    std::function<void(T_Frm_Main&, const QString&)> ReadObjectsPack;

    // ---- motivation window, tray icon, localizer
    std::function<void(T_Frm_Main&)> PrepareMotivationWindow;
    std::function<void(T_Frm_Main&)> CreateTrayIcon;
    std::function<void(T_Frm_Main&)> PrepareLocalizer;

    // Shutdown: frees what the other parts built at start-up (the mini designer, the graph list,
    // the rubber band, the canvas wrapper, the objects collection) and hides and frees the tray
    // icon.
    std::function<void(T_Frm_Main&)> FreeInternals;
};
