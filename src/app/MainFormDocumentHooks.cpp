// The main window's documents and the session hooks they answer.

#include "app/MainForm.h"
#include "app/MainFormDocuments.h"
#include "app/MainFormInspector.h"
#include "app/Session.h"
#include "graph/GraphObject.h"
#include "kernel/Format.h"
#include "kernel/PropInfo.h"
#include "logic/AmziLSI.h"

// ---- the main window's side

TkvGE* T_Frm_Main::CurrentGraph() const { return documents_ ? documents_->Documents().CurrentGraph() : nullptr; }

// Takes ownership; an earlier documents object, if any, is destroyed here.
void T_Frm_Main::SetDocuments(std::unique_ptr<TMainFormDocuments> documents) { documents_ = std::move(documents); }

// ---- the session's hooks

void InstallDocumentHooks(TSessionHooks& hooks) {
    hooks.PrepareDocuments = [](T_Frm_Main& main) {
        // The session is used without a check, so this hook needs main's session set first.
        TAppSession* session = main.Session();
        auto documents = std::make_unique<TMainFormDocuments>(main, session->ReopenList());
        TDocuments& docs = documents->Documents();
        if (TkvAmziLSI* lsi = session->LSI()) {
            // The server is given with no module list; the console's BindDocuments sets it again
            // with its own list.
            docs.SetLogicServer(lsi, nullptr);
            // The reference stays valid because moving the unique_ptr into main keeps the
            // documents object at the same address.
            lsi->OnResolvePath = [&docs](const QString& name) { return docs.ResolvePath(name); };
            // The server stays quiet while the application starts, reads a project or opens a
            // file.
            lsi->OnQuiet = [&main] { return main.HasAppState(asStarting | asProjectLoading | asFileOpening); };
            lsi->OnFileNotFound = [&main](const QString& file) {
                // The missing file's name is formatted into the warning text.
                main.ShowMsg(etWarning, Format(main.AppMsg(TAppMsg::Msg_FileNotFound), {file}));
            };
        }
        // A URL edited in the inspector is made relative and given its icon as a dropped file is.
        if (TMainInspector* inspector = main.Inspector()) {
            // Only a change of the URL property of a graph object reaches the documents. Other
            // properties, and objects that are not graph objects, are ignored. No handler is set
            // if the inspector does not exist yet.
            inspector->OnObjectChanged = [&main](TPersistent* instance, const TPropInfo* prop) {
                auto* object = dynamic_cast<TkvGECustomObj*>(instance);
                if (object && prop->Name == QLatin1String("URL") && main.Documents())
                    main.Documents()->ObjectURLChanged(*object);
            };
        }
        // Handed over last, after the handlers above that refer to its documents.
        main.SetDocuments(std::move(documents));
    };
    hooks.RebuildReopenMenu = [](T_Frm_Main& main) {
        // Each of the following hooks does nothing while the documents have not been prepared.
        if (main.Documents()) main.Documents()->RebuildReopenMenu();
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
        // With no documents there is nothing to save, so the answer lets the close go on.
        return !main.Documents() || main.Documents()->Documents().QuerySaveChanges();
    };
    hooks.WriteRecoveryCopies = [](T_Frm_Main& main, bool now) {
        if (main.Documents()) main.Documents()->WriteRecoveryCopies(now);
    };
    hooks.OfferRecovery = [](T_Frm_Main& main) {
        if (main.Documents()) main.Documents()->OfferRecovery();
    };
}
