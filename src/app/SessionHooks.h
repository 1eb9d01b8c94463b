#pragma once

#include <QString>

#include <functional>

class T_Frm_Main;
class TkvAmziLSI;

// The start-up, session and shutdown steps that other parts of the shell do. The session calls
// each slot at its moment; an empty slot does nothing, and its part of the shell fills it. The
// desktop, themes, property descriptors, objects pack, motivation window, tray icon and
// localizer plug in here: their slots stay empty until those parts exist.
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
    // Shutdown, before the session frees the mini designer: the open graphs let go of it.
    std::function<void(T_Frm_Main&)> ReleaseDesigner;

    // ---- desktop and themes
    // Reads the desktop file; answers true only when it was read without warnings or errors.
    std::function<bool(T_Frm_Main&, const QString&)> ReadDesktop;
    std::function<void(T_Frm_Main&, const QString&)> SaveDesktop;
    std::function<void(T_Frm_Main&, const QString&)> LoadTheme;

    // ---- property descriptors: stage 2 hands them to their editor and reads the descriptors file
    std::function<void(T_Frm_Main&, const QString&)> ReadPropertyDescriptors;

    // ---- objects pack: stage 2 builds it from its file
    std::function<void(T_Frm_Main&, const QString&)> ReadObjectsPack;

    // ---- motivation window, tray icon, localizer
    std::function<void(T_Frm_Main&)> PrepareMotivationWindow;
    // Stage 2, unless a theme already made it.
    std::function<void(T_Frm_Main&)> CreateTrayIcon;
    std::function<void(T_Frm_Main&)> PrepareLocalizer;
};
