/*
 * Builds the function hooks through which the main window drives a session and its parts.
 * SessionShellHooks creates the session in Stage1 and forwards the later stages to it. The Install
 * functions fill a TSessionHooks, and most of their hooks check that the window's documents or
 * console exist before forwarding, so without them a call does nothing or gives a permissive
 * answer. InstallConsoleHooks wraps the PrepareDocuments and FocusQueryBox hooks already present,
 * so it has to run after InstallDocumentHooks for the console to be bound to the documents.
 */
#include "app/MainWindowHooks.h"

#include "app/AppStateWords.h"
#include "app/LSIConsolePage.h"
#include "app/MainDescriptors.h"
#include "app/MainForm.h"
#include "app/MainFormConsole.h"
#include "app/MainFormDocuments.h"
#include "app/MainFormInspector.h"
#include "app/Session.h"
#include "graph/Graph.h"
#include "graph/GraphObject.h"
#include "kernel/Format.h"
#include "kernel/PropInfo.h"
#include "logic/AmziLSI.h"

#include <QComboBox>

TShellHooks SessionShellHooks(TSessionOptions options) {
    // The options are moved into one shared immutable copy that the Stage1 closure holds, so they
    // stay available when Stage1 runs after this function has returned.
    auto shared = std::make_shared<const TSessionOptions>(std::move(options));
    TShellHooks hooks;
    // Only Stage1 creates the session. Each of the other four hooks checks for it and, when none
    // exists, does nothing or allows closing.
    hooks.Stage1 = [shared](T_Frm_Main& main) {
        main.SetSession(std::make_unique<TAppSession>(main, main, *shared));
        main.Session()->Stage1();
    };
    hooks.Stage2 = [](T_Frm_Main& main) {
        if (main.Session()) main.Session()->Stage2();
    };
    hooks.CloseQuery = [](T_Frm_Main& main) { return !main.Session() || main.Session()->CloseQuery(); };
    hooks.Shutdown = [](T_Frm_Main& main) {
        if (main.Session()) main.Session()->Shutdown();
    };
    hooks.LoadStartupTheme = [](T_Frm_Main& main) {
        if (main.Session()) main.Session()->LoadStartupTheme();
    };
    return hooks;
}

void InstallDocumentHooks(TSessionHooks& hooks) {
    hooks.PrepareDocuments = [](T_Frm_Main& main) {
        // The session is used without a check, so this hook expects Stage1 to have run.
        TAppSession* session = main.Session();
        auto documents = std::make_unique<TMainFormDocuments>(main, session->ReopenList(), session);
        TDocuments& docs = documents->Documents();
        if (TkvAmziLSI* lsi = session->LSI()) {
            docs.SetLogicServer(lsi, nullptr);
            // These callbacks capture docs and main by reference. docs stays valid after
            // SetDocuments, because moving the unique_ptr does not move the object it points to.
            lsi->OnResolvePath = [&docs](const QString& name) { return docs.ResolvePath(name); };
            // The server is told to stay quiet while the application state holds the starting,
            // project-loading or file-opening flags.
            lsi->OnQuiet = [&main] { return main.StateWords().HasAppState(asStarting | asProjectLoading | asFileOpening); };
            lsi->OnFileNotFound = [&main](const QString& file) {
                main.ShowMsg(etWarning, Format(main.AppMsg(TAppMsg::Msg_FileNotFound), {file}));
            };
        }
        // A URL edited in the inspector is made relative and given its icon as a dropped file is.
        if (TMainInspector* inspector = main.Inspector()) {
            inspector->OnObjectChanged = [&main](TPersistent* instance, const TPropInfo* prop) {
                auto* object = dynamic_cast<TkvGECustomObj*>(instance);
                // Only a change to the URL property of a graph object is forwarded, and only while
                // documents exist.
                if (object && prop->Name == QLatin1String("URL") && main.Documents())
                    main.Documents()->ObjectFiles().ObjectURLChanged(*object);
            };
            inspector->OnObjectsModified = [&main](const TGEItemList& objects) {
                if (main.Session() && main.Session()->LSI()) main.Session()->LSI()->ObjectsModified(objects);
            };
        }
        main.SetDocuments(std::move(documents));
    };
    hooks.RebuildReopenMenu = [](T_Frm_Main& main) {
        if (main.Documents()) main.Documents()->FileCommands().RebuildReopenMenu();
    };
    hooks.OpenFile = [](T_Frm_Main& main, const QString& file) {
        if (main.Documents()) main.Documents()->Documents().Open(file);
    };
    hooks.OpenProject = [](T_Frm_Main& main, const QString& file) {
        if (main.Documents()) main.Documents()->Documents().ReadProject(file);
    };
    hooks.CloseProject = [](T_Frm_Main& main) {
        if (main.Documents()) main.Documents()->Documents().CloseProject();
    };
    hooks.RetryPendingGraphClose = [](T_Frm_Main& main) {
        if (main.Documents()) main.Documents()->Documents().RetryPendingClose();
    };
    hooks.QuerySaveChanges = [](T_Frm_Main& main) {
        // With no documents there is nothing to save, so closing may go on.
        return !main.Documents() || main.Documents()->Documents().QuerySaveChanges();
    };
    hooks.WriteRecoveryCopies = [](T_Frm_Main& main, bool now) {
        if (main.Documents()) main.Documents()->RecoveryOffer().WriteRecoveryCopies(now);
    };
    hooks.OfferRecovery = [](T_Frm_Main& main) {
        if (main.Documents()) main.Documents()->RecoveryOffer().OfferRecovery();
    };
    hooks.ReleaseDesigner = [](T_Frm_Main& main) {
        if (!main.Documents()) return;
        // Clears the designer from the components of every open graph.
        for (TkvGE* graph : main.Documents()->Documents().Graphs()) graph->Components().SetDesigner(nullptr);
    };
}

void InstallConsoleHooks(TSessionHooks& hooks) {
    hooks.AttachConsole = [](T_Frm_Main& main, TkvAmziLSI& lsi) {
        if (!main.Console()) main.SetConsole(std::make_unique<TMainFormConsole>(main));
        main.Console()->AttachLogicServer(lsi);
    };
    // The earlier PrepareDocuments is copied before it is replaced. The new hook calls it first so
    // that the documents exist, creates the console unless AttachConsole already did, and then
    // binds the console to the documents.
    const std::function<void(T_Frm_Main&)> prepareDocuments = hooks.PrepareDocuments;
    hooks.PrepareDocuments = [prepareDocuments](T_Frm_Main& main) {
        if (prepareDocuments) prepareDocuments(main);
        if (!main.Console()) main.SetConsole(std::make_unique<TMainFormConsole>(main));
        if (main.Documents()) main.Console()->BindDocuments(*main.Documents());
    };
    hooks.AnyELPRunning = [](T_Frm_Main& main) { return main.Console() && main.Console()->AnyELPRunning(); };
    hooks.FinishELPs = [](T_Frm_Main& main) {
        if (main.Console()) main.Console()->FinishELPs();
    };
    const std::function<void(T_Frm_Main&)> focusQueryBox = hooks.FocusQueryBox;
    // The query box takes focus only when the console shows its LSI page, and the earlier focus
    // hook runs afterwards.
    hooks.FocusQueryBox = [focusQueryBox](T_Frm_Main& main) {
        if (main.Console() && main.Console()->Page().Page() == TLSIConsolePage::pgLSI)
            main.Console()->Page().CmbBx_LSIQuery->setFocus();
        if (focusQueryBox) focusQueryBox(main);
    };
}

void InstallDescriptorHooks(TSessionHooks& hooks) {
    hooks.ReadPropertyDescriptors = [](T_Frm_Main& main, const QString& file) { main.Descriptors().Load(file); };
}
